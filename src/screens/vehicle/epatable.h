#pragma once

#include "data/epaconfig.h"
#include "epatablerules.h"
#include "look/bezel.h"

class GaugeLabel;
class KVTextLabel;
class QVBoxLayout;

// The vehicle page's "Engines and transmissions" panel: one row per
// configuration (engine, transmission, drive, fuel, variant), each followed
// by a divider, or a note when none is listed for the year. Its heading and
// the line under the rows name where the rows shown come from.
class EPATable : public Bezel
{
    Q_OBJECT

public:
    explicit EPATable(QWidget *parent = nullptr);

    // `generated`: the database's engines are generated sample data.
    void setConfigs(const QList<EPAConfig> &configs, qint64 year, bool heavy, bool generated = false);

    // The note shown, empty when none.
    QString noteText() const;
    QString titleText() const;
    // The source line under the rows, empty when none.
    QString footerText() const;
    QList<EPATableRules::Row> rows() const { return m_rows; }
    // The widgets below the note: row, divider, row, divider, ...
    int itemCount() const;

private:
    void applyMetrics();

    QVBoxLayout *m_box;
    QVBoxLayout *m_list;
    GaugeLabel *m_title;
    KVTextLabel *m_note;
    KVTextLabel *m_footer;
    QList<EPATableRules::Row> m_rows;
    bool m_filled = false;
};
