/*
 * Attaches a focus-out watcher to a box, so that a callback runs when the user leaves it; the
 * watcher is a child of the box and is destroyed with it.
 */
#include "boxexit.h"

#include "ui/dbcontrols.h"

#include <QEvent>
#include <QFocusEvent>
#include <QWidget>

namespace vordana::people {

namespace {

class LeaveWatcher : public QObject {
public:
    LeaveWatcher(QWidget *box, std::function<void()> action) : QObject(box), action_(std::move(action))
    {
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            // These two reasons mark a window switch or an opened popup, which do not count as
            // leaving the box.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                action_();
        }
        // The filter never consumes the event, so the box still does its own focus-out handling.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> action_;
};

} // namespace

void whenLeft(QWidget *box, std::function<void()> action)
{
    new LeaveWatcher(box, std::move(action));
}

void whenNameBoxLeft(ui::DbEdit *firstName, ui::DbEdit *lastName, std::function<void()> formLoginName)
{
    for (ui::DbEdit *name : {firstName, lastName})
        whenLeft(name, [name, formLoginName] {
            // Commits first, so the record holds the typed name before the login name is formed.
            name->commit();
            formLoginName();
        });
}

} // namespace vordana::people
