#include "aboutbox.h"

#include "colourdepth.h"
#include "data/paths.h"
#include "data/programvalues.h"
#include "machinefacts.h"
#include "ui/shellopen.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace vordana::shell {
namespace {

QLabel *link(const QString &text, const QUrl &url, QWidget *parent)
{
    auto *label = new QLabel(QStringLiteral("<a href=\"#\" style=\"color:#0000ff\">%1</a>").arg(text.toHtmlEscaped()),
                             parent);
    label->setCursor(Qt::PointingHandCursor);
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    QObject::connect(label, &QLabel::linkActivated, label, [url] { openWithShell(url); });
    return label;
}

} // namespace

QUrl TAboutBox::mailUrl(const QString &email)
{
    return QUrl(QStringLiteral("mailto:") + email + QStringLiteral("?Subject=Vordana&Body=Great Program!"));
}

TAboutBox::TAboutBox(const QString &email, const QString &webAddress, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About Vordana"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    picture_.load(paths::find(paths::join(programValues().rootDirectory, QStringLiteral("images/about.png"))));
    setFixedSize(picture_.isNull() ? QSize(480, 300) : picture_.size());

    auto *layout = new QVBoxLayout(this);
    layout->addStretch(1);
    version_ = new QLabel(this);
    version_->setObjectName(QStringLiteral("VersionLabel"));
    colours_ = new QLabel(this);
    colours_->setObjectName(QStringLiteral("ColorsLabel"));
    memory_ = new QLabel(this);
    memory_->setObjectName(QStringLiteral("MemoryLabel"));
    for (QLabel *l : {version_, colours_, memory_})
        layout->addWidget(l);
    QLabel *mail = link(email, mailUrl(email), this);
    mail->setObjectName(QStringLiteral("EmailLink"));
    layout->addWidget(mail);
    QLabel *web = link(webAddress, QUrl(webAddress), this);
    web->setObjectName(QStringLiteral("WebLink"));
    layout->addWidget(web);
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OKBtn"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(ok, 0, Qt::AlignRight);
}

void TAboutBox::showEvent(QShowEvent *event)
{
    FormActivate();
    QDialog::showEvent(event);
}

void TAboutBox::FormActivate()
{
    if (parentWidget())
        move(parentWidget()->geometry().topLeft());
    version_->setText(QStringLiteral("Version 2001.1"));
    colours_->setText(QStringLiteral("System Colors: ") +
                      QString::number(colourCount(displayBitsPerPixel(parentWidget() ? parentWidget() : this))));
    memory_->setText(QStringLiteral("Physical Memory: ") + QString::number(physicalMemoryKilobytes()));
}

void TAboutBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (picture_.isNull())
        p.fillRect(rect(), QColor(0xe8, 0xf0, 0xff));
    else
        p.drawPixmap(0, 0, picture_);
}

} // namespace vordana::shell
