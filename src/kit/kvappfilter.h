#pragma once

#include <QCoreApplication>

// Installs one application-wide event filter of type F, once per type; does
// nothing before the application exists.
template <class F>
void kvInstallAppFilter()
{
    static F *filter = nullptr;
    if (filter || !qApp)
        return;
    filter = new F(qApp);
    qApp->installEventFilter(filter);
}
