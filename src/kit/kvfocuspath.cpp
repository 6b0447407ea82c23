/*
 * Records and replays where a widget sits below a root: the constructor walks up from the widget,
 * storing at each level its class, object name and how many alike siblings come before it, and
 * find walks down from a root matching the same steps.
 */
#include "kvfocuspath.h"

#include <QWidget>
#include <algorithm>

namespace {

bool alike(const QObject *o, const QByteArray &className, const QString &objectName)
{
    return o->isWidgetType() && o->metaObject()->className() == className && o->objectName() == objectName;
}

} // namespace

KVFocusPath::KVFocusPath(const QWidget *root, const QWidget *w)
{
    if (!root || !w || !root->isAncestorOf(w))
        return;
    for (; w != root; w = w->parentWidget()) {
        Step step{w->metaObject()->className(), w->objectName(), 0};
        for (const QObject *sibling : w->parentWidget()->children()) {
            if (sibling == w)
                break;
            if (alike(sibling, step.className, step.objectName))
                ++step.index;
        }
        // Prepending makes the steps run from the root down, the order find walks them.
        m_steps.prepend(step);
    }
}

QWidget *KVFocusPath::find(const QWidget *root) const
{
    if (!root || m_steps.isEmpty())
        return nullptr;
    const QObject *at = root;
    for (const Step &step : m_steps) {
        const QObjectList &children = at->children();
        int seen = 0;
        // seen counts only alike children, so index 1 picks the second alike one; two unnamed
        // buttons of the same class get indices 0 and 1.
        const auto it = std::find_if(children.begin(), children.end(), [&](const QObject *c) {
            return alike(c, step.className, step.objectName) && seen++ == step.index;
        });
        if (it == children.end())
            return nullptr;
        at = *it;
    }
    // alike checks isWidgetType at each level, so the object reached here is a widget.
    return static_cast<QWidget *>(const_cast<QObject *>(at));
}
