/*
 * Builds the update dialog and keeps it in step with its InternetUpdate. The service's changed
 * signal redraws the online version, the notes and the Install button. Its progress signal drives
 * the progress bar, and its endApplication signal is passed on. Check and Install each ask
 * permission_ first, giving updateRefusal as the text for a refused user. The service is a member,
 * so its announcement and state live as long as the dialog.
 */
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
    currentVersionLabel_ = new QLabel(this);
    currentVersionLabel_->setObjectName(QStringLiteral("currentVersionLabel"));
    onlineVersionLabel_ = new QLabel(this);
    onlineVersionLabel_->setObjectName(QStringLiteral("onlineVersionLabel"));
    // The announced version stands out in red beside the installed one.
    onlineVersionLabel_->setStyleSheet(QStringLiteral("color: red;"));
    versions->addWidget(new QLabel(QStringLiteral("Current Version:"), this), 0, 0);
    versions->addWidget(currentVersionLabel_, 0, 1);
    versions->addWidget(new QLabel(QStringLiteral("OnLine Version:"), this), 1, 0);
    versions->addWidget(onlineVersionLabel_, 1, 1);
    versions->setColumnStretch(1, 1);

    notesBox_ = new QPlainTextEdit(this);
    notesBox_->setObjectName(QStringLiteral("notesBox"));
    notesBox_->setReadOnly(true);
    notesBox_->setTabChangesFocus(true);
    notesBox_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // This introduction stays in the notes box until a version file supplies lines.
    notesBox_->setPlainText(QStringLiteral(
        "This utility allows you to check for software updates on the Internet. Establish your Internet connection "
        "and then click on the Check button to check for an updated version of Vordana."));

    downloadProgress_ = new QProgressBar(this);
    downloadProgress_->setObjectName(QStringLiteral("downloadProgress"));
    downloadProgress_->setValue(0);

    checkButton_ = new QPushButton(QStringLiteral("&Check"), this);
    checkButton_->setObjectName(QStringLiteral("checkButton"));
    // Check is the default button, and Install and Close are not auto-default, so Enter keeps
    // pressing Check even when another button has focus.
    checkButton_->setDefault(true);
    installButton_ = new QPushButton(QStringLiteral("&Install"), this);
    installButton_->setObjectName(QStringLiteral("installButton"));
    installButton_->setAutoDefault(false);
    closeButton_ = new QPushButton(QStringLiteral("Close"), this);
    closeButton_->setObjectName(QStringLiteral("closeButton"));
    closeButton_->setAutoDefault(false);
    connect(checkButton_, &QPushButton::clicked, this, &InternetUpdateWindow::checkForUpdate);
    connect(installButton_, &QPushButton::clicked, this, &InternetUpdateWindow::installUpdate);
    // Close only rejects the dialog, so a later opening shows the same state.
    connect(closeButton_, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(checkButton_);
    buttons->addWidget(installButton_);
    buttons->addStretch();
    buttons->addWidget(closeButton_);

    auto *column = new QVBoxLayout(this);
    column->addLayout(versions);
    column->addWidget(notesBox_, 1);
    column->addWidget(downloadProgress_);
    column->addLayout(buttons);
    resize(440, 320);

    connect(&service_, &InternetUpdate::changed, this, &InternetUpdateWindow::showState);
    connect(&service_, &InternetUpdate::progress, this, [this](qint64 total, qint64 readed) {
        // The bar takes int while sizes are 64-bit, so both values are capped at INT_MAX; a 3 GB
        // total shows as a maximum of INT_MAX.
        downloadProgress_->setMaximum(int(qMin<qint64>(total, INT_MAX)));
        downloadProgress_->setValue(int(qMin<qint64>(readed, INT_MAX)));
    });
    connect(&service_, &InternetUpdate::endApplication, this, &InternetUpdateWindow::endApplication);
    // Before any check the online version is empty and Install is disabled.
    showState();
}

void InternetUpdateWindow::setCurrentVersion(const QString &version)
{
    service_.setCurrentVersion(version);
    // The current version label is set only here; showState does not redraw it.
    currentVersionLabel_->setText(version);
}

void InternetUpdateWindow::showState()
{
    onlineVersionLabel_->setText(service_.onlineVersion());
    // The notes are replaced only once a version file has supplied lines; before that the
    // introduction stays.
    if (service_.shownLines())
        notesBox_->setPlainText(service_.shownLines()->join(QLatin1Char('\n')));
    installButton_->setEnabled(service_.installEnabled());
}

void InternetUpdateWindow::checkForUpdate()
{
    // When permission_.check returns false, the check does not start.
    if (!permission_.check(updateRefusal()))
        return;
    service_.CheckForUpdate();
}

void InternetUpdateWindow::installUpdate()
{
    // Install asks again, so a permission change between Check and Install takes effect.
    if (!permission_.check(updateRefusal()))
        return;
    service_.installUpdate();
}

} // namespace vordana::update
