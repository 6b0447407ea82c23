/*
 * Formats an NHTSA investigation's dates and recall link, and keeps the expand toggle of the list
 * keyed by the item's action.
 */
#include "investigationrules.h"

QString InvestigationRules::heading()
{
    return QStringLiteral("NHTSA defect investigations");
}

QString InvestigationRules::emptyText()
{
    return QStringLiteral("No NHTSA investigations on file for this model year.");
}

QString InvestigationRules::dates(const Investigation &item)
{
    // An empty closed date reads as still under way, giving "<opened> → open".
    return item.opened + QStringLiteral(" \u2192 ") + (item.closed.isEmpty() ? QStringLiteral("open") : item.closed);
}

std::optional<QString> InvestigationRules::recallLine(const Investigation &item)
{
    if (item.recallCampaign.isEmpty())
        return std::nullopt;
    // A recall query ("RQ…") re-examines a recall already filed.
    if (item.action.startsWith(QLatin1String("RQ")))
        return QStringLiteral("Re-examines recall ") + item.recallCampaign;
    return QStringLiteral("Led to recall ") + item.recallCampaign;
}

std::optional<QString> InvestigationRules::toggled(const std::optional<QString> &open, const QString &action)
{
    // Toggling the open item closes it; any other action replaces it, so at most one item is open.
    if (open == action)
        return std::nullopt;
    return action;
}
