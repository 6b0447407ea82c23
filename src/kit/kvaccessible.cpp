/*
 * Marks widgets with dynamic properties that hold an accessible role and selected, checked or
 * expanded states, and serves them through MarkedWidget, an interface made by a factory installed
 * on the first setRole. The factory answers only for widgets with a role property, or plain
 * containers with a focus proxy; it returns null for every other widget. setState writes a
 * property, gives the widget a role first so the factory serves it, and posts a state-change event
 * only when the value changed and accessibility is active. announce reuses one notification child
 * per window, hiding and showing it again.
 */
#include "kvaccessible.h"

#include <QAbstractButton>
#include <QApplication>
#include <QAccessibleWidget>
#include <QLabel>
#include <QMetaObject>
#include <QTextDocumentFragment>
#include <QVariant>
#include <QWidget>

namespace {

// The role is stored as an int and the states as bools; the mere presence of a state property also
// makes the widget selectable, checkable or expandable.
constexpr const char *kRole = "kvA11yRole";
constexpr const char *kSelected = "kvA11ySelected";
constexpr const char *kChecked = "kvA11yChecked";
constexpr const char *kExpanded = "kvA11yExpanded";

// Looked up through the meta-object with the exact signature activate(), so only an invokable
// method declared that way counts and earns the press action.
bool hasActivate(const QObject *o)
{
    return o->metaObject()->indexOfMethod("activate()") >= 0;
}

class MarkedWidget final : public QAccessibleWidget
{
public:
    // The base gets the role property when set, else Client; role() rereads the property on each
    // call, so a later setRole shows without a new interface.
    explicit MarkedWidget(QWidget *w)
        : QAccessibleWidget(w, QAccessible::Role(w->property(kRole).isValid() ? w->property(kRole).toInt()
                                                                          : int(QAccessible::Client)))
    {
    }

    QAccessible::Role role() const override
    {
        const QVariant r = widget()->property(kRole);
        return r.isValid() ? QAccessible::Role(r.toInt()) : QAccessibleWidget::role();
    }

    QString text(QAccessible::Text t) const override
    {
        // Only the Name falls back: an explicit accessible name wins, and an empty one becomes the
        // label's or button's shown text, which is empty for other widgets.
        QString s = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && s.isEmpty())
            s = KVAccessible::shownText(widget());
        return s;
    }

    QAccessible::State state() const override
    {
        QAccessible::State st = QAccessibleWidget::state();
        const QWidget *w = widget();
        // The focus is reported by the proxy that has it, not twice.
        if (w->focusProxy())
            st.focused = false;
        // Each state is touched only when its property exists, so widgets never given that state
        // keep the base flags; an expandable widget reports exactly one of expanded and collapsed.
        if (const QVariant v = w->property(kSelected); v.isValid()) {
            st.selectable = true;
            st.selected = v.toBool();
        }
        if (const QVariant v = w->property(kChecked); v.isValid()) {
            st.checkable = true;
            st.checked = v.toBool();
        }
        if (const QVariant v = w->property(kExpanded); v.isValid()) {
            st.expandable = true;
            st.expanded = v.toBool();
            st.collapsed = !v.toBool();
        }
        if (role() == QAccessible::Link || role() == QAccessible::Heading || role() == QAccessible::StaticText
            || role() == QAccessible::Graphic)
            st.readOnly = true;
        return st;
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        // The press action leads the list, ahead of any actions the base reports.
        if (pressable())
            names.prepend(pressAction());
        return names;
    }

    void doAction(const QString &name) override
    {
        // Other names, and a press on a disabled or unpressable widget, go to the base; a button
        // is clicked so its signals fire as for a mouse click, otherwise activate() is invoked by
        // name.
        if (name != pressAction() || !pressable())
            return QAccessibleWidget::doAction(name);
        if (auto *b = qobject_cast<QAbstractButton *>(widget()))
            b->click();
        else
            QMetaObject::invokeMethod(widget(), "activate");
    }

private:
    bool pressable() const
    {
        return widget()->isEnabled() && (qobject_cast<QAbstractButton *>(widget()) || hasActivate(widget()));
    }
};

// A plain container: derived from QWidget through no other Qt widget class.
bool plainContainer(const QWidget *w)
{
    // Walks up the class chain: reaching QWidget means only non-Qt classes lie between. A subclass
    // of QWidget gives true; a subclass of QLabel stops at QLabel and gives false.
    for (const QMetaObject *m = w->metaObject(); m; m = m->superClass()) {
        if (m == &QWidget::staticMetaObject)
            return true;
        if (m->className()[0] == 'Q')
            return false;
    }
    return false;
}

// The class-name key is ignored; the decision rests on the object's properties alone.
QAccessibleInterface *factory(const QString &, QObject *object)
{
    auto *w = qobject_cast<QWidget *>(object);
    if (!w)
        return nullptr;
    // A container whose focus proxy has the focus would report it too.
    if (!w->property(kRole).isValid() && !(w->focusProxy() && plainContainer(w)))
        return nullptr;
    return new MarkedWidget(w);
}

void install()
{
    // A function-local static runs the lambda once, however often setRole is called, so the
    // factory is installed a single time.
    static const bool done = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    (void)done;
}

// Sets a state property; announces a change to a watching screen reader.
void setState(QWidget *w, const char *name, bool on, void (*mark)(QAccessible::State &))
{
    // An unmarked widget would not be served by MarkedWidget, so its state would go unreported; it
    // is marked first.
    if (!w->property(kRole).isValid()) {
        // Keeps the role Qt gives the widget.
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
        KVAccessible::setRole(w, iface ? iface->role() : QAccessible::Client);
    }
    const QVariant old = w->property(name);
    w->setProperty(name, on);
    // A first set always announces, even when it sets false; repeating the current value does not.
    if (old.isValid() && old.toBool() == on)
        return;
    if (!QAccessible::isActive())
        return;
    // The event carries only the flag the caller's mark sets; expanded also flags collapsed, as
    // the two flip together.
    QAccessible::State changed;
    mark(changed);
    QAccessibleStateChangeEvent event(w, changed);
    QAccessible::updateAccessibility(&event);
}

} // namespace

void KVAccessible::setRole(QWidget *widget, QAccessible::Role role)
{
    // install runs first so the factory exists before any query; a MarkedWidget already made is
    // kept, since role() rereads the property.
    install();
    widget->setProperty(kRole, int(role));
    // An interface made before the mark would keep Qt's own role.
    if (QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget);
        iface && !dynamic_cast<MarkedWidget *>(iface))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
}

void KVAccessible::setSelected(QWidget *widget, bool selected)
{
    setState(widget, kSelected, selected, [](QAccessible::State &s) { s.selected = true; });
}

void KVAccessible::setChecked(QWidget *widget, bool checked)
{
    setState(widget, kChecked, checked, [](QAccessible::State &s) { s.checked = true; });
}

void KVAccessible::setExpanded(QWidget *widget, bool expanded)
{
    setState(widget, kExpanded, expanded, [](QAccessible::State &s) {
        s.expanded = true;
        s.collapsed = true;
    });
}

QString KVAccessible::shownText(const QWidget *widget)
{
    if (const auto *label = qobject_cast<const QLabel *>(widget)) {
        const QString t = label->text();
        // Rich or auto-detected rich label text is turned into plain text through an HTML
        // fragment, so markup is not part of the name.
        const bool rich = label->textFormat() == Qt::RichText
            || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(t));
        return rich ? QTextDocumentFragment::fromHtml(t).toPlainText() : t;
    }
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        return button->text();
    return QString();
}

void KVAccessible::announce(QWidget *near, const QString &text)
{
    QWidget *window = near ? near->window() : QApplication::activeWindow();
    if (!window || text.isEmpty() || !window->isVisible())
        return;
    // Only direct children are searched, by object name, so the same announcer is reused rather
    // than a new one made each time.
    auto *out = window->findChild<QWidget *>(QLatin1String(announcerName), Qt::FindDirectChildrenOnly);
    if (!out) {
        // Shown but drawn as nothing and taking no input.
        out = new QWidget(window);
        out->setObjectName(QLatin1String(announcerName));
        out->setAttribute(Qt::WA_TransparentForMouseEvents);
        out->setFocusPolicy(Qt::NoFocus);
        out->setGeometry(0, 0, 1, 1);
        // Its Notification role makes the factory serve it with MarkedWidget.
        setRole(out, QAccessible::Notification);
    }
    // Appearing is what a screen reader presents of a notification.
    out->hide();
    // The name is set while the widget is hidden, so it is already in place when it shows.
    out->setAccessibleName(text);
    out->show();
}
