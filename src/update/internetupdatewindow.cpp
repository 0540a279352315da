#include "internetupdatewindow.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace vordana::update {

QString updateRefusal()
{
    return QStringLiteral("Only a teacher or an administrator can update the program.");
}

InternetUpdateWindow::InternetUpdateWindow(VendorHost &host, std::function<VendorSettings()> vendor,
                                       const QString &programDir, InternetUpdate::Launcher launcher, QWidget *parent)
    : QDialog(parent, Qt::Tool), service_(host, std::move(vendor), programDir, std::move(launcher))
{
    setObjectName(QStringLiteral("internetUpdateWindow"));
    setWindowTitle(QStringLiteral("Vordana Internet Update Service"));
    setModal(true);

    auto *versions = new QGridLayout;
    LblCurrentVersion = new QLabel(this);
    LblCurrentVersion->setObjectName(QStringLiteral("LblCurrentVersion"));
    LblOnlineVersion = new QLabel(this);
    LblOnlineVersion->setObjectName(QStringLiteral("LblOnlineVersion"));
    LblOnlineVersion->setStyleSheet(QStringLiteral("color: red;"));
    versions->addWidget(new QLabel(QStringLiteral("Current Version:"), this), 0, 0);
    versions->addWidget(LblCurrentVersion, 0, 1);
    versions->addWidget(new QLabel(QStringLiteral("OnLine Version:"), this), 1, 0);
    versions->addWidget(LblOnlineVersion, 1, 1);
    versions->setColumnStretch(1, 1);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setTabChangesFocus(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setPlainText(QStringLiteral(
        "This utility allows you to check for software updates on the Internet. Establish your Internet connection "
        "and then click on the Check button to check for an updated version of Vordana."));

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setValue(0);

    BitBtnCheck = new QPushButton(QStringLiteral("&Check"), this);
    BitBtnCheck->setObjectName(QStringLiteral("BitBtnCheck"));
    BitBtnCheck->setDefault(true);
    BitBtnDownload = new QPushButton(QStringLiteral("&Install"), this);
    BitBtnDownload->setObjectName(QStringLiteral("BitBtnDownload"));
    BitBtnDownload->setAutoDefault(false);
    BitBtnClose = new QPushButton(QStringLiteral("Close"), this);
    BitBtnClose->setObjectName(QStringLiteral("BitBtnClose"));
    BitBtnClose->setAutoDefault(false);
    connect(BitBtnCheck, &QPushButton::clicked, this, &InternetUpdateWindow::BitBtnCheckClick);
    connect(BitBtnDownload, &QPushButton::clicked, this, &InternetUpdateWindow::BitBtnDownloadClick);
    connect(BitBtnClose, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(BitBtnCheck);
    buttons->addWidget(BitBtnDownload);
    buttons->addStretch();
    buttons->addWidget(BitBtnClose);

    auto *column = new QVBoxLayout(this);
    column->addLayout(versions);
    column->addWidget(Memo1, 1);
    column->addWidget(ProgressBar1);
    column->addLayout(buttons);
    resize(440, 320);

    connect(&service_, &InternetUpdate::changed, this, &InternetUpdateWindow::showState);
    connect(&service_, &InternetUpdate::progress, this, [this](qint64 total, qint64 readed) {
        ProgressBar1->setMaximum(int(qMin<qint64>(total, INT_MAX)));
        ProgressBar1->setValue(int(qMin<qint64>(readed, INT_MAX)));
    });
    connect(&service_, &InternetUpdate::endApplication, this, &InternetUpdateWindow::endApplication);
    showState();
}

void InternetUpdateWindow::setCurrentVersion(const QString &version)
{
    service_.setCurrentVersion(version);
    LblCurrentVersion->setText(version);
}

void InternetUpdateWindow::showState()
{
    LblOnlineVersion->setText(service_.onlineVersion());
    if (service_.memoLines())
        Memo1->setPlainText(service_.memoLines()->join(QLatin1Char('\n')));
    BitBtnDownload->setEnabled(service_.installEnabled());
}

void InternetUpdateWindow::BitBtnCheckClick()
{
    if (!permission_.check(updateRefusal()))
        return;
    service_.CheckForUpdate();
}

void InternetUpdateWindow::BitBtnDownloadClick()
{
    if (!permission_.check(updateRefusal()))
        return;
    service_.BitBtnDownloadClick();
}

} // namespace vordana::update
