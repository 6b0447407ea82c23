/*
 * Installs one app-wide event filter. It makes an unmodified, non-repeating Return or Enter click
 * the focused enabled button. Inside a QDialog, auto-default push buttons are left to the dialog.
 */
#include "kvreturnkey.h"

#include "kvappfilter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>

namespace KVReturnKey {

namespace {

class Filter final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        // Only the keypad modifier is allowed, so the numeric keypad's Enter counts; any other
        // modifier or an auto-repeat passes through.
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier || key->isAutoRepeat())
            return false;
        auto *button = qobject_cast<QAbstractButton *>(watched);
        if (!button || !button->hasFocus() || !button->isEnabled())
            return false;
        auto *push = qobject_cast<QPushButton *>(button);
        // In a QDialog the dialog's own Return handling presses an auto-default button, so the
        // filter steps aside to avoid a second click.
        if (push && push->autoDefault() && qobject_cast<QDialog *>(button->window()))
            return false;
        button->click();
        // Returning true consumes the key press, so the button does not handle it again.
        return true;
    }
};

} // namespace

void install()
{
    kvInstallAppFilter<Filter>();
}

} // namespace KVReturnKey
