#include "kvscrollarea.h"

#include "kvfocusring.h"
#include "kvscale.h"

#include <QApplication>
#include <algorithm>
#include <cmath>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QList>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Reveals each control that takes the focus from the keyboard.
class FocusFollower final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::FocusIn || !watched->isWidgetType())
            return false;
        switch (static_cast<QFocusEvent *>(event)->reason()) {
        case Qt::MouseFocusReason:
        case Qt::PopupFocusReason:
        case Qt::ActiveWindowFocusReason:
            return false;
        default:
            break;
        }
        QPointer<QWidget> w = static_cast<QWidget *>(watched);
        const int margin = KVScale::ipt(8);
        KVScrollArea::reveal(w, margin);
        // Again once layouts that the move set off (a row shown) have run.
        QTimer::singleShot(0, w, [w, margin] {
            if (w && w->hasFocus())
                KVScrollArea::reveal(w, margin);
        });
        return false;
    }
};

// The bar that scrolls `area`'s content: its own, or while that has nothing
// to scroll (a pane grown to its whole height) the nearest around it that
// has; null when none has.
QScrollBar *scrollingBar(QScrollArea *area)
{
    for (QWidget *w = area; w; w = w->parentWidget()) {
        auto *around = qobject_cast<QScrollArea *>(w);
        if (around && (around == area || around->widget()->isAncestorOf(area))
            && around->verticalScrollBar()->maximum() > 0)
            return around->verticalScrollBar();
    }
    return nullptr;
}

// Where a pane's focus ring goes: round it where an ancestor (short of a
// scroll view's content) has room for the ring, else just inside its edge
// (a pane that fills the window).
QRectF ringArea(const QScrollArea *area)
{
    const int reach = int(std::ceil(KVScale::pt(4)));
    const QMargins around(reach, reach, reach, reach);
    for (const QWidget *a = area->parentWidget(); a; a = a->parentWidget()) {
        if (a->rect().contains(QRect(area->mapTo(a, QPoint(0, 0)), area->size()).marginsAdded(around)))
            return QRectF(area->rect());
        const QWidget *up = a->parentWidget();
        if (a->isWindow() || (up && qobject_cast<const QAbstractScrollArea *>(up->parentWidget())))
            break;
    }
    return QRectF(area->rect()).marginsRemoved(QMarginsF(around));
}

// Scrolls an area from the keys of a page view while it has the focus; one
// that cannot scroll hands the paging keys on to the areas around it.
class KeyPane final : public QObject
{
public:
    explicit KeyPane(QScrollArea *area)
        : QObject(area)
        , m_area(area)
    {
        area->installEventFilter(this);
        KVFocusRing::attachOnFocus(area, 8, [area] { return ringArea(area); });
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        QScrollBar *bar = m_area->verticalScrollBar();
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        const bool paging = key->matches(QKeySequence::MoveToNextPage) || key->matches(QKeySequence::MoveToPreviousPage)
                            || key->key() == Qt::Key_Up || key->key() == Qt::Key_Down;
        if (bar->maximum() <= 0) {
            bar = m_area->hasFocus() ? scrollingBar(m_area) : nullptr;
            if (paging) {
                key->ignore();
                return true;
            }
        }
        if (!bar || !m_area->hasFocus())
            return false;
        QAbstractSlider::SliderAction action = QAbstractSlider::SliderNoAction;
        if (key->key() == Qt::Key_Space && (mods == Qt::NoModifier || mods == Qt::ShiftModifier))
            action = mods ? QAbstractSlider::SliderPageStepSub : QAbstractSlider::SliderPageStepAdd;
        else if (key->key() == Qt::Key_Home && (mods == Qt::NoModifier || mods == Qt::ControlModifier))
            action = QAbstractSlider::SliderToMinimum;
        else if (key->key() == Qt::Key_End && (mods == Qt::NoModifier || mods == Qt::ControlModifier))
            action = QAbstractSlider::SliderToMaximum;
        if (action == QAbstractSlider::SliderNoAction)
            return false;
        bar->triggerAction(action);
        return true;
    }

private:
    QScrollArea *m_area;
};

// Makes each keyboard pane of the window that scrolls a Tab stop while Tab
// or Shift+Tab moves the focus, and no stop otherwise: the focus a program
// moves (to a screen's first control, on from a control hidden) goes to
// controls only.
class PaneStops final : public QObject
{
public:
    using QObject::QObject;

    static PaneStops &shared()
    {
        static auto *stops = [] {
            auto *s = new PaneStops(qApp);
            qApp->installEventFilter(s);
            return s;
        }();
        return *stops;
    }

    void add(QScrollArea *area) { m_panes.append(area); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
            return false;
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key != Qt::Key_Tab && key != Qt::Key_Backtab)
            return false;
        const QWidget *focus = QApplication::focusWidget();
        const bool arm = event->type() == QEvent::KeyPress && focus;
        m_panes.removeAll(nullptr);
        for (const QPointer<QScrollArea> &area : std::as_const(m_panes)) {
            // One grown to its whole height in a page that scrolls stops too
            // while part of it is out of view.
            const bool stop = arm && area->window() == focus->window() && area->isVisible()
                              && (area->verticalScrollBar()->maximum() > 0
                                  || (scrollingBar(area) && !KVScrollArea::showsWholeHeight(area)));
            // Strong: where Tab reaches only text fields and lists, Tab-only
            // widgets are passed over. Only while Tab is down, so no click.
            area->setFocusPolicy(stop ? Qt::StrongFocus : Qt::NoFocus);
        }
        if (arm)
            QTimer::singleShot(0, this, [this] {
                for (const QPointer<QScrollArea> &area : std::as_const(m_panes)) {
                    if (area)
                        area->setFocusPolicy(Qt::NoFocus);
                }
            });
        return false;
    }

private:
    QList<QPointer<QScrollArea>> m_panes;
};

} // namespace

namespace KVScrollArea {

void followFocus()
{
    static FocusFollower *follower = nullptr;
    if (follower || !qApp)
        return;
    follower = new FocusFollower(qApp);
    qApp->installEventFilter(follower);
}

namespace {

// The scroll bar's new value that brings [lo, hi] with `margin` into the
// window [value, value + page): unchanged where it shows already; a span
// longer than the window moves only when none of it shows, or with `top` to
// show its top.
int revealed(int value, int page, int lo, int hi, int margin, bool top = false)
{
    if (hi - lo + 2 * margin > page) {
        if (top)
            return lo - std::min(margin, std::max(0, page - 1) / 2);
        if (hi >= value && lo < value + page)
            return value;
        return lo - std::min(margin, std::max(0, page - (hi - lo)) / 2);
    }
    if (lo - margin < value)
        return lo - margin;
    if (hi + margin > value + page)
        return hi + margin - page;
    return value;
}

// The scroll areas whose content holds `w`, innermost first.
QList<QScrollArea *> areasAround(const QWidget *w)
{
    QList<QScrollArea *> out;
    for (QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
        auto *area = qobject_cast<QScrollArea *>(p);
        if (area && area->widget() && area->widget()->isAncestorOf(w))
            out.append(area);
    }
    return out;
}

} // namespace

namespace {

void revealIn(QWidget *w, int margin, const QRect &part, bool top, const QWidget *outer = nullptr)
{
    if (!w)
        return;
    // Inner areas first: an outer one then sees where the inner one put it.
    for (QScrollArea *area : areasAround(w)) {
        if (outer && !outer->isAncestorOf(area))
            break;
        const QRect shown = part.isNull() ? w->rect() : part;
        const QRect r(w->mapTo(area->widget(), shown.topLeft()), shown.size());
        const QSize page = area->viewport()->size();
        QScrollBar *v = area->verticalScrollBar();
        QScrollBar *h = area->horizontalScrollBar();
        v->setValue(revealed(v->value(), page.height(), r.top(), r.bottom() + 1, margin, top));
        // An area that never scrolls sideways is not moved sideways: nothing could move it back.
        if (area->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
            h->setValue(revealed(h->value(), page.width(), r.left(), r.right() + 1, margin, top));
    }
}

} // namespace

void reveal(QWidget *w, int margin, const QRect &part)
{
    revealIn(w, margin, part, false);
}

void revealInside(QWidget *w, int margin, const QWidget *outer)
{
    revealIn(w, margin, QRect(), false, outer);
}

void revealTop(QWidget *w, int margin, const QRect &part)
{
    revealIn(w, margin, part, true);
}

bool showsWholeHeight(const QWidget *w)
{
    for (const QScrollArea *area : areasAround(w)) {
        const int top = w->mapTo(area->viewport(), QPoint(0, 0)).y();
        if (top < 0 || top + w->height() > area->viewport()->height())
            return false;
    }
    return true;
}

QScrollArea *plain(QWidget *parent)
{
    auto *scroll = new QScrollArea(parent);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    return scroll;
}

void keyboardPane(QScrollArea *area)
{
    new KeyPane(area);
    if (qApp)
        PaneStops::shared().add(area);
}

QWidget *topHolder(QWidget *content)
{
    auto *holder = new QWidget;
    auto *box = new QVBoxLayout(holder);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    box->addWidget(content);
    box->addStretch(1);
    return holder;
}

QScrollArea *around(QWidget *content)
{
    QScrollArea *scroll = plain();
    QWidget *holder = topHolder(content);
    scroll->setWidget(holder);
    // setWidget() turns the fill on.
    holder->setAutoFillBackground(false);
    return scroll;
}

} // namespace KVScrollArea
