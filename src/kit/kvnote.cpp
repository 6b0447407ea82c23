/*
 * Builds, places and tracks one transient note at a time. make() closes any note still shown,
 * builds the frame with the message, the detail if not empty and a row of buttons, sizes it, moves
 * it under or above the control and announces the message. A note is either a focus-taking popup
 * or a tooltip-style status that takes neither activation nor clicks. A static guarded pointer
 * keeps the last note, so the next replaces it and current() can report it. Closing deletes the
 * note, which nulls that pointer.
 */
#include "kvnote.h"

#include "kvaccessible.h"
#include "kvscale.h"
#include "kvtextlabel.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The QPointer turns null by itself once the closed note is deleted.
QPointer<KVNote> &shown()
{
    static QPointer<KVNote> note;
    return note;
}

} // namespace

// The note's parent is the control's window, or none for a null control. A popup flag makes it a
// popup; otherwise it is a frameless tooltip window.
KVNote::KVNote(QWidget *control, const QString &message, const QString &detail, const QList<Action> &actions,
               bool popup)
    : QFrame(control ? control->window() : nullptr,
             popup ? Qt::WindowFlags(Qt::Popup) : Qt::ToolTip | Qt::FramelessWindowHint)
    , m_message(new KVTextLabel(message, 12))
    , m_detail(new KVTextLabel(detail, 11.5))
{
    setObjectName(QStringLiteral("note"));
    setAttribute(Qt::WA_DeleteOnClose);
    // A status note must not take activation or mouse clicks away from the window beneath it.
    if (!popup) {
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    setFrameShape(QFrame::StyledPanel);
    setBackgroundRole(QPalette::ToolTipBase);
    setAutoFillBackground(true);
    auto *box = new QVBoxLayout(this);
    const int m = KVScale::ipt(10);
    box->setContentsMargins(m, m, m, m);
    box->setSpacing(KVScale::ipt(6));
    m_message->setObjectName(QStringLiteral("noteMessage"));
    m_message->setWordWrap(true);
    m_message->setForegroundRole(QPalette::ToolTipText);
    box->addWidget(m_message);
    m_detail->setObjectName(QStringLiteral("noteDetail"));
    m_detail->setWordWrap(true);
    m_detail->setForegroundRole(QPalette::ToolTipText);
    m_detail->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    box->addWidget(m_detail);
    // Shown before it had a parent, the label would open as a window of its
    // own, and its activation would close this popup at once.
    m_detail->setVisible(!detail.isEmpty());
    if (!actions.isEmpty()) {
        auto *row = new QHBoxLayout;
        row->addStretch(1);
        for (const Action &a : actions) {
            auto *button = new QPushButton(a.text);
            button->setEnabled(a.enabled);
            button->setToolTip(a.toolTip);
            button->setAutoDefault(true);
            // The callback is copied into the lambda, so the slot does not depend on the caller's
            // Action list after construction.
            const auto run = a.run;
            connect(button, &QPushButton::clicked, this, [this, button, run] {
                const QString keep = run ? run() : QString();
                // A null run or an empty result closes the note. Any other text relabels the
                // button and leaves the note open; for example, run returning "Copied" turns the
                // button into "Copied".
                if (keep.isEmpty())
                    close();
                else
                    button->setText(keep);
            });
            row->addWidget(button);
            m_buttons.append(button);
        }
        box->addLayout(row);
    }
    setMaximumWidth(KVScale::ipt(420));
}

KVNote *KVNote::make(QWidget *control, const QString &message, const QString &detail, const QList<Action> &actions,
                     bool popup)
{
    // Closing the old note deletes it, since WA_DeleteOnClose is set, so at most one note exists
    // afterwards.
    if (KVNote *old = shown())
        old->close();
    auto *note = new KVNote(control, message, detail, actions, popup);
    shown() = note;
    // adjustSize comes first because place() reads width() and height().
    note->adjustSize();
    note->place(control);
    note->show();
    KVAccessible::announce(control, message);
    return note;
}

KVNote *KVNote::showStatus(QWidget *control, const QString &message)
{
    return make(control, message, {}, {}, false);
}

KVNote *KVNote::showBeside(QWidget *control, const QString &message, const QString &detail, const QList<Action> &actions)
{
    KVNote *note = make(control, message, detail, actions, true);
    // Only the first enabled button takes focus; with none enabled, no button is focused.
    for (QPushButton *b : note->m_buttons) {
        if (b->isEnabled()) {
            b->setFocus(Qt::PopupFocusReason);
            break;
        }
    }
    return note;
}

KVNote *KVNote::current()
{
    KVNote *note = shown();
    // A note that is hidden but not yet deleted counts as none.
    return note && note->isVisible() ? note : nullptr;
}

QString KVNote::message() const
{
    return m_message->text();
}

QString KVNote::detail() const
{
    return m_detail->text();
}

void KVNote::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    // The note holds the keyboard as a popup: a shortcut of its window (the
    // menu bar's Ctrl+P) closes it and runs.
    if (QAction *action = windowShortcut(QKeySequence(event->keyCombination()))) {
        close();
        QTimer::singleShot(0, action, &QAction::trigger);
        return;
    }
    QFrame::keyPressEvent(event);
}

QAction *KVNote::windowShortcut(const QKeySequence &keys) const
{
    // The parent set at construction is the control's window; a parentless note matches no
    // shortcut, and neither does an empty sequence.
    QWidget *win = parentWidget() ? parentWidget()->window() : nullptr;
    if (!win || keys.isEmpty())
        return nullptr;
    for (QAction *action : win->findChildren<QAction *>()) {
        if (action->isEnabled() && action->shortcuts().contains(keys))
            return action;
    }
    return nullptr;
}

void KVNote::place(QWidget *control)
{
    // Without a control, the note is centred on the primary screen's available area.
    if (!control) {
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
        return;
    }
    // The anchor is the control's rectangle in global coordinates.
    const QRect anchor(control->mapToGlobal(QPoint(0, 0)), control->size());
    // The room is the window's frame clipped to the screen's usable area.
    QRect room = control->window()->geometry();
    if (const QScreen *screen = control->screen())
        room = room.intersected(screen->availableGeometry());
    const int gap = KVScale::ipt(4);
    QPoint at(anchor.left(), anchor.bottom() + 1 + gap);
    // The note flips above only when it overflows below and fits above. For example, with an
    // anchor from 400 to 499, a gap of 4, a height of 100 and a room bottom of 560, y = 504 and
    // 604 > 560; 400 - 4 - 100 = 296 fits, so y = 296.
    if (at.y() + height() > room.bottom() && anchor.top() - gap - height() >= room.top())
        at.setY(anchor.top() - gap - height());
    // The max keeps clamp's bounds ordered when the note is wider than the room; such a note is
    // pinned to the room's left edge.
    at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() + 1 - width())));
    at.setY(std::clamp(at.y(), room.top(), std::max(room.top(), room.bottom() + 1 - height())));
    move(at);
}
