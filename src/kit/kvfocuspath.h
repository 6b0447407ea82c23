#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class QWidget;

// Where a widget sits below a root, level by level: its class, object name
// and place among its siblings alike. Content built again the same way has a
// widget at the same path, so the keyboard focus can go back to "the same"
// control after its tree was made anew (a theme change).
class KVFocusPath final
{
public:
    KVFocusPath() = default;
    // The path of `w` below `root`; empty when `w` is not inside it.
    KVFocusPath(const QWidget *root, const QWidget *w);

    bool isEmpty() const { return m_steps.isEmpty(); }
    // The widget at this path below `root`, or null.
    QWidget *find(const QWidget *root) const;

private:
    struct Step
    {
        QByteArray className;
        QString objectName;
        int index = 0;
    };
    QList<Step> m_steps;
};
