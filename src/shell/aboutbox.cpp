/*
 * Builds the frameless About dialog from a picture, three fact labels and two link labels. The
 * fact texts are filled each time the box is shown, not at construction. showEvent calls showFacts
 * before the base class shows the box, so the fixed-size layout sizes the box to the new texts
 * before it appears. Because the window has no frame, paintEvent draws the white background and
 * the border itself. The link helper connects each LinkLabel's linkActivated signal to opening its
 * URL through the shell.
 */
#include "aboutbox.h"

#include "colourdepth.h"
#include "linklabel.h"
#include "machinefacts.h"
#include "base/version.h"
#include "ui/shellopen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace vordana::shell {
namespace {

// The URL is captured by value, so it outlives the caller's argument; the label is the
// connection's context, so the connection ends with the label.
LinkLabel *link(const char *name, const QString &text, const QUrl &url, QWidget *parent)
{
    auto *label = new LinkLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    QObject::connect(label, &QLabel::linkActivated, label, [url] { openWithShell(url); });
    return label;
}

} // namespace

QUrl AboutBox::mailUrl(const QString &email)
{
    // For an address a@b the result is mailto:a@b with a fixed subject and body added as query
    // items.
    return QUrl(QStringLiteral("mailto:") + email + QStringLiteral("?Subject=Vordana&Body=Great Program!"));
}

AboutBox::AboutBox(const QPixmap &picture, const QString &email, const QString &webAddress, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("aboutBox"));
    setWindowTitle(QStringLiteral("About Vordana"));
    // FramelessWindowHint removes the title bar, so the box has no caption or close button; OK and
    // Escape close it.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);

    auto *artwork = new QLabel(this);
    artwork->setObjectName(QStringLiteral("aboutPicture"));
    artwork->setPixmap(picture);

    versionLabel_ = new QLabel(this);
    versionLabel_->setObjectName(QStringLiteral("versionLabel"));
    QFont versionFont = versionLabel_->font();
    versionFont.setBold(true);
    versionLabel_->setFont(versionFont);
    coloursLabel_ = new QLabel(this);
    coloursLabel_->setObjectName(QStringLiteral("coloursLabel"));
    memoryLabel_ = new QLabel(this);
    memoryLabel_->setObjectName(QStringLiteral("memoryLabel"));
    LinkLabel *mail = link("emailLink", email, mailUrl(email), this);
    LinkLabel *web = link("webLink", webAddress, QUrl(webAddress), this);

    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    for (QLabel *l : {versionLabel_, coloursLabel_, memoryLabel_})
        texts->addWidget(l);
    texts->addSpacing(12);
    texts->addWidget(mail);
    texts->addWidget(web);
    texts->addStretch(1);
    texts->addSpacing(12);
    texts->addWidget(ok, 0, Qt::AlignRight);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(14, 14, 14, 14);
    layout->setSpacing(18);
    layout->addWidget(artwork, 0, Qt::AlignTop);
    layout->addLayout(texts, 1);
    // The box takes the size its texts need, also after they change on showing.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(mail, web);
    setTabOrder(web, ok);
}

void AboutBox::showEvent(QShowEvent *event)
{
    // Runs before QDialog::showEvent, so the facts and the position are in place on the first
    // frame.
    showFacts();
    QDialog::showEvent(event);
}

void AboutBox::paintEvent(QPaintEvent *)
{
    // White, with an edge of its own: the box has no frame.
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setPen(QColor(0x7f, 0x7f, 0x9f));
    // A rect drawn at its full size would put the right and bottom lines one pixel outside the
    // widget; shrinking by one keeps the whole outline visible.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void AboutBox::showFacts()
{
    // Placed at the main window's top-left corner; without a parent it stays where the window
    // system puts it.
    if (parentWidget())
        move(parentWidget()->geometry().topLeft());
    versionLabel_->setText(QStringLiteral("Version ") + QLatin1String(programVersion));
    coloursLabel_->setText(QStringLiteral("System Colors: ") +
                      QString::number(colourCount(displayBitsPerPixel(parentWidget() ? parentWidget() : this))));
    memoryLabel_->setText(QStringLiteral("Physical Memory: ") + QString::number(physicalMemoryKilobytes()));
}

} // namespace vordana::shell
