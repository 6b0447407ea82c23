/*
 * Watches focus-in events across the application; when the newly focused widget's window is
 * blocked by a visible modal window, it waits one event-loop turn, then raises and activates that
 * modal window and focuses its own focus widget, or the window itself. blocker() decides what
 * blocks: an application-modal window blocks every window except itself, popups and tooltips; a
 * window-modal one blocks only the windows in its parent chain.
 */
#include "kvsheetfocus.h"

#include "kvappfilter.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace KVSheetFocus {

namespace {

// The open modal window that blocks `w`'s window, else null.
QWidget *blocker(const QWidget *w)
{
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible())
        return nullptr;
    const QWidget *window = w->window();
    if (window == modal || window->windowType() == Qt::Popup || window->windowType() == Qt::ToolTip)
        return nullptr;
    if (modal->windowModality() == Qt::ApplicationModal)
        return modal;
    // A window-modal one blocks the windows it hangs on.
    for (const QWidget *p = modal->parentWidget(); p; p = p->parentWidget()) {
        if (p == window)
            return modal;
    }
    return nullptr;
}

class Filter final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::FocusIn || !watched->isWidgetType())
            return false;
        // QPointer goes null if the sheet is deleted before the deferred call runs.
        QPointer<QWidget> sheet = blocker(static_cast<QWidget *>(watched));
        if (!sheet)
            return false;
        // After the window system's own handling of the activation.
        QTimer::singleShot(0, this, [sheet] {
            // During the delay the sheet may have closed, or another modal window may have
            // replaced it.
            if (!sheet || !sheet->isVisible() || sheet != QApplication::activeModalWidget())
                return;
            sheet->raise();
            sheet->activateWindow();
            QWidget *inside = sheet->focusWidget();
            if (!inside || !sheet->isAncestorOf(inside))
                inside = sheet;
            inside->setFocus(Qt::ActiveWindowFocusReason);
        });
        // The event is never consumed, so the blocked window still records its own focus widget.
        return false;
    }
};

} // namespace

void install()
{
    kvInstallAppFilter<Filter>();
}

} // namespace KVSheetFocus
