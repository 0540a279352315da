#pragma once

#include <QList>
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

namespace vordana::data {
class DataSource;
}

namespace vordana::ui {

class DbEdit;
class DbNavigator;

// The pieces the windows share, so they look and behave alike.

// The large bold title at the top of a wizard.
QLabel *heading(QWidget *parent, const QString &text);
// The wrapped text under a wizard's title.
QLabel *instructions(QWidget *parent, const QString &text);
// A button that Enter presses only while it has the focus.
QPushButton *button(QWidget *parent, const char *name, const QString &text);
DbEdit *boundEdit(QWidget *parent, const char *name, data::DataSource *source, const QString &field);
// Tab goes through the widgets in this order.
void tabOrder(const QList<QWidget *> &order);
// First, prior, next, last, insert, delete and post, with their hints.
DbNavigator *navigator(QWidget *parent, const char *name, data::DataSource *source);
// Places the window in the middle of its screen.
void centreOnScreen(QWidget *window);

} // namespace vordana::ui
