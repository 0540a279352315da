/*
 * Factory functions build the labels, buttons, bound edit boxes and navigator bars that the
 * windows share, and each one sets the object name of what it builds. Two helpers chain the tab
 * order and centre a window.
 */
#include "formparts.h"

#include "dbcontrols.h"
#include "dbnavigator.h"

#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

namespace vordana::ui {

QLabel *heading(QWidget *parent, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QStringLiteral("heading"));
    QFont f = l->font();
    // The title is bold and 1.6 times the label's font, so a 10 pt font gives 16 pt.
    f.setPointSizeF(f.pointSizeF() * 1.6);
    f.setBold(true);
    l->setFont(f);
    return l;
}

QLabel *instructions(QWidget *parent, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QStringLiteral("instructions"));
    l->setWordWrap(true);
    return l;
}

QPushButton *button(QWidget *parent, const char *name, const QString &text)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    // The button is not auto-default, so Enter in a dialog presses it only while it has the focus.
    b->setAutoDefault(false);
    return b;
}

DbEdit *boundEdit(QWidget *parent, const char *name, data::DataSource *source, const QString &field)
{
    auto *box = new DbEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->bind(source, field);
    return box;
}

void tabOrder(const QList<QWidget *> &order)
{
    // Each widget is chained to the one before it: [a, b, c] sets a to b and b to c, and a list of
    // fewer than two does nothing.
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

DbNavigator *navigator(QWidget *parent, const char *name, data::DataSource *source)
{
    using B = DbNavigator::Button;
    auto *nav = new DbNavigator(parent);
    nav->setObjectName(QString::fromLatin1(name));
    nav->setButtons({B::First, B::Prior, B::Next, B::Last, B::Insert, B::Delete, B::Post});
    nav->setHints({{B::First, QStringLiteral("Move to first record")},
                   {B::Prior, QStringLiteral("Move to prior record")},
                   {B::Next, QStringLiteral("Move to next record")},
                   {B::Last, QStringLiteral("Move to last record")},
                   {B::Insert, QStringLiteral("Insert new record")},
                   {B::Delete, QStringLiteral("Delete current record")},
                   {B::Post, QStringLiteral("Post changes of current record")}});
    nav->setSource(source);
    return nav;
}

void centreOnScreen(QWidget *window)
{
    // The screen's available area and the window's present size are used, so the window should be
    // sized before this is called.
    window->move(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, window->size(),
                                     window->screen()->availableGeometry())
                     .topLeft());
}

} // namespace vordana::ui
