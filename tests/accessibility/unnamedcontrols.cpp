/*
 * Walks a window's accessibility tree and collects a description of each control whose accessible
 * name is empty. unnamedControls starts at the window's accessible interface; walk decides for
 * each node whether it is a control, by its role or by being focusable outside the container
 * roles, records it through describe, and recurses into the children. Below list, table, tree,
 * combo box and tab-list nodes it stops, so their rows are not checked.
 */
#include "unnamedcontrols.h"

#include <QAccessible>
#include <QWidget>

namespace vordana::test {
namespace {

// Roles a user works or reads a value from.
bool isControlRole(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::ProgressBar:
    case QAccessible::List:
    case QAccessible::Table:
    case QAccessible::Tree:
    case QAccessible::PageTab:
    case QAccessible::PageTabList:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::MenuItem:
        return true;
    default:
        return false;
    }
}

// Views hold their rows as children; the rows are named by their text.
bool holdsItems(QAccessible::Role role)
{
    return role == QAccessible::List || role == QAccessible::Table || role == QAccessible::Tree ||
           role == QAccessible::ComboBox || role == QAccessible::PageTabList;
}

QString describe(QAccessibleInterface &control)
{
    const QObject *object = control.object();
    QString path;
    // Builds the object path from the outermost parent down, using the class name for an object
    // without an objectName.
    for (const QObject *o = object; o; o = o->parent())
        path.prepend(QLatin1Char('/') + (o->objectName().isEmpty() ? QString::fromLatin1(o->metaObject()->className())
                                                                   : o->objectName()));
    // The role is printed as its enum number.
    return path + QStringLiteral(" (role %1)").arg(int(control.role()));
}

void walk(QAccessibleInterface &node, QStringList &unnamed)
{
    const QAccessible::State state = node.state();
    // Any focusable node counts as a control, whatever its role, except client areas, dialogs and
    // windows.
    const bool isControl = isControlRole(node.role()) || (state.focusable && node.role() != QAccessible::Client &&
                                                         node.role() != QAccessible::Dialog &&
                                                         node.role() != QAccessible::Window);
    // A name of blanks only counts as missing.
    if (isControl && node.text(QAccessible::Name).trimmed().isEmpty())
        unnamed << describe(node);
    // The view itself was checked above; only its children are skipped.
    if (holdsItems(node.role()))
        return;
    for (int i = 0; i < node.childCount(); ++i)
        if (QAccessibleInterface *child = node.child(i))
            walk(*child, unnamed);
}

} // namespace

QStringList unnamedControls(QWidget &window)
{
    QStringList unnamed;
    // A widget without an accessible interface gives an empty list.
    if (QAccessibleInterface *top = QAccessible::queryAccessibleInterface(&window))
        walk(*top, unnamed);
    return unnamed;
}

} // namespace vordana::test
