#include "kvzoom.h"

#include "kvscale.h"
#include "kvscrollarea.h"
#include "kvzoomhost.h"
#include "platform/prefs.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <cmath>

namespace {

// The control with the keyboard focus in each shown window.
QList<QPointer<QWidget>> focusedControls()
{
    QList<QPointer<QWidget>> held;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (!top->isVisible() || top->windowType() == Qt::Popup || top->windowType() == Qt::ToolTip)
            continue;
        if (QWidget *f = top->focusWidget())
            held << f;
    }
    return held;
}

// A zoom lays the windows out again, and a panel that reflows is moved to
// another layout, hidden and shown a turn later: the focus goes back to the
// control that had it as soon as it shows again, and the control is kept in
// view while the layouts move it. The keeper ends at the user's next key or
// click, or after a second.
class FocusKeeper final : public QObject
{
public:
    explicit FocusKeeper(const QList<QPointer<QWidget>> &held)
        : QObject(qApp)
        , m_held(held)
    {
        qApp->installEventFilter(this);
        connect(qApp, &QApplication::focusChanged, this, [this] { restore(); });
        QTimer::singleShot(1000, this, &QObject::deleteLater);
        restore();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::Wheel:
            qApp->removeEventFilter(this);
            deleteLater();
            break;
        case QEvent::Show:
        case QEvent::Resize:
        case QEvent::Move:
            // The control shown again, or moved by a layout: back to it.
            if (!watched->isWidgetType())
                break;
            for (QWidget *w : std::as_const(m_held)) {
                if (w && (w == watched || static_cast<QWidget *>(watched)->isAncestorOf(w)))
                    schedule();
            }
            break;
        default: break;
        }
        return false;
    }

private:
    void schedule()
    {
        if (m_scheduled)
            return;
        m_scheduled = true;
        QTimer::singleShot(0, this, [this] {
            m_scheduled = false;
            restore();
        });
    }

    // Gives each control its focus back and keeps it in view, scrolling the
    // areas inside the zoom host (which goes back to its top-left corner).
    void restore()
    {
        for (QWidget *w : std::as_const(m_held)) {
            if (!w || !w->isVisible())
                continue;
            if (w->window()->focusWidget() != w && w->isEnabled() && w->focusPolicy() != Qt::NoFocus)
                w->setFocus(Qt::OtherFocusReason);
            const QWidget *host = w->parentWidget();
            while (host && !qobject_cast<const KVZoomHost *>(host))
                host = host->parentWidget();
            if (w->window()->focusWidget() == w)
                KVScrollArea::revealInside(w, KVScale::ipt(8), host);
        }
    }

    QList<QPointer<QWidget>> m_held;
    bool m_scheduled = false;
};

// Sets the stored factor; the focus stays where it was through a change.
void applyValue()
{
    const QList<QPointer<QWidget>> held = focusedControls();
    const double before = KVScale::factor();
    KVScale::shared().setFactor(KVZoom::value());
    if (KVScale::factor() != before && !held.isEmpty())
        new FocusKeeper(held);
}

} // namespace

namespace KVZoom {

QString key()
{
    return QStringLiteral("kvrn.zoom");
}

QString originID()
{
    return QStringLiteral("kvrn-zoom-origin");
}

const QList<int> &levels()
{
    static const QList<int> list = {85, 100, 115, 130, 150, 175, 200};
    return list;
}

double clamp(double x)
{
    const double y = x * 100.0;
    // Halves away from zero: trunc(y ± the largest double below 0.5).
    const double half = std::nextafter(0.5, 0.0);
    double r = std::trunc(y + std::copysign(half, y)) / 100.0;
    if (!(r > min))
        r = min;
    if (!(r < max))
        r = max;
    return r;
}

double value()
{
    bool ok = false;
    const double d = Prefs::shared().value(key()).toDouble(&ok);
    if (!ok || d == 0.0 || std::isnan(d))
        return 1.0;
    return clamp(d);
}

void setValue(double v)
{
    Prefs::shared().setValue(key(), clamp(v));
    applyValue();
}

void zoomIn()
{
    setValue(value() + step);
}

void zoomOut()
{
    setValue(value() - step);
}

void actualSize()
{
    setValue(1.0);
}

void setLevel(int percent)
{
    setValue(percent / 100.0);
}

int currentLevel()
{
    const int percent = int(std::lround(value() * 100));
    return levels().contains(percent) ? percent : -1;
}

QString levelTitle(int percent)
{
    return QString::number(percent) + u'%';
}

void bindScale()
{
    static bool bound = false;
    if (!bound) {
        bound = true;
        QObject::connect(&Prefs::shared(), &Prefs::changed, &KVScale::shared(), [](const QString &changedKey) {
            if (changedKey == key())
                applyValue();
        });
    }
    KVScale::shared().setFactor(value());
}

} // namespace KVZoom
