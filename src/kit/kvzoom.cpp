#include "kvzoom.h"

#include "kvscale.h"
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
// control that had it as soon as it shows again. The keeper ends at the
// user's next key or click, or after a second.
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
            if (!watched->isWidgetType())
                break;
            for (QWidget *w : std::as_const(m_held)) {
                if (w && (w == watched || w->isAncestorOf(static_cast<QWidget *>(watched))))
                    QTimer::singleShot(0, this, [this] { restore(); });
            }
            break;
        default: break;
        }
        return false;
    }

private:
    void restore()
    {
        for (QWidget *w : std::as_const(m_held)) {
            if (w && w->window()->focusWidget() != w && w->isVisible() && w->isEnabled()
                && w->focusPolicy() != Qt::NoFocus)
                w->setFocus(Qt::OtherFocusReason);
        }
    }

    QList<QPointer<QWidget>> m_held;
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
