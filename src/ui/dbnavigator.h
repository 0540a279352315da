#pragma once

#include "data/table.h"

#include <QMap>
#include <QPointer>
#include <QWidget>

#include <functional>

class QAbstractButton;
class QHBoxLayout;

namespace vordana::ui {

// A bar of buttons that moves through a table and edits it: first, prior,
// next, last, insert, delete, post, cancel, refresh, ten back and ten
// forward. A button is enabled only when its work can be done in the
// table's state and position. Delete asks first. A window may replace the
// work of a button (insert opening a wizard, for one); a table error is
// shown as a message and the table stays as it was.
class DbNavigator : public QWidget {
    Q_OBJECT
public:
    enum class Button { First, Prior, Next, Last, Insert, Delete, Post, Cancel, Refresh, TenBack, TenForward };

    explicit DbNavigator(QWidget *parent = nullptr);
    void setSource(data::DataSource *source);
    // Which buttons the bar shows, in this order.
    void setButtons(const QList<Button> &shown);
    // The tooltips of the buttons.
    void setHints(const QMap<Button, QString> &hints);
    // Runs action instead of the button's own work.
    void setAction(Button b, std::function<void()> action);
    QAbstractButton *button(Button b) const { return buttons_.value(b); }
    // As if the button were pressed (whether or not it is enabled).
    void click(Button b);

signals:
    // The button's work was done (or refused with a message).
    void clicked(vordana::ui::DbNavigator::Button b);

private:
    void run(Button b);
    void standardWork(Button b);
    void updateButtons();

    QPointer<data::DataSource> source_;
    QHBoxLayout *layout_;
    QMap<Button, QAbstractButton *> buttons_;
    QMap<Button, std::function<void()>> actions_;
};

} // namespace vordana::ui
