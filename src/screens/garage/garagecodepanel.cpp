/*
 * Builds the trouble-codes panel for one garage vehicle: a heading with the report menu, a form
 * for typing and adding a code, one row per saved code, a line of codes mentioned elsewhere, and
 * an OBD-I note with a button to its screen. showVehicle is the refresh path. It rebuilds the code
 * rows only when the saved list or the data pointer changes, and it recomputes the mentioned line,
 * the empty hint and the OBD-I note every time. Adding and removing go through GarageActions on
 * the store, and the panel does not redraw rows after either; rows change at the next showVehicle
 * call.
 */
#include "garagecodepanel.h"

#include "app/appmodel.h"
#include "data/vorel.h"
#include "garage/garageactions.h"
#include "garage/garagecodetext.h"
#include "garage/garagestore.h"
#include "garagelineedit.h"
#include "garageplainbutton.h"
#include "garagerules.h"
#include "kit/kvaccessible.h"
#include "kit/kvchromebutton.h"
#include "kit/kvscale.h"
#include "kit/kvscalewatch.h"
#include "kit/kvtextlabel.h"
#include "leveldot.h"
#include "look/fvpalette.h"
#include "look/gaugelabel.h"
#include "look/reflowrow.h"
#include "reportmenu.h"
#include "screens/shared/clampedtext.h"

#include <QHBoxLayout>
#include <QSpacerItem>
#include <QVBoxLayout>

// The report menu and m_vehicle start with an empty vehicle until the first showVehicle.
GarageCodePanel::GarageCodePanel(GarageStore &g, AppModel &m, QWidget *parent)
    : Bezel(parent)
    , m_store(g)
    , m_model(m)
    , m_report(new ReportMenu(GarageVehicle()))
    , m_field(new GarageLineEdit(QStringLiteral("Code you read, e.g. P0171")))
    , m_add(new KVChromeButton(QStringLiteral("Add code"), true, true))
    , m_note(new KVTextLabel(11))
    , m_empty(KVTextLabel::wrapped(12, FVPalette::current().dim, QStringLiteral("codesEmpty")))
    , m_rowBox(new QVBoxLayout)
    , m_mentioned(KVTextLabel::wrapped(11.5, FVPalette::current().dim, QStringLiteral("mentioned")))
    , m_obd1(KVTextLabel::wrapped(12, FVPalette::amberText(), QStringLiteral("obd1Note")))
    , m_obd1Open(new KVChromeButton(Screen(Screen::Obd1).title(), false, true))
    , m_obd1Row(new QWidget)
{
    setObjectName(QStringLiteral("codePanel"));
    m_field->setObjectName(QStringLiteral("codeField"));
    m_add->setObjectName(QStringLiteral("addCode"));
    m_note->setObjectName(QStringLiteral("codeNote"));
    m_note->setColor(FVPalette::amberText());
    m_note->hide();
    // The empty hint's text is fixed, so it is set once here; showVehicle only toggles it.
    m_empty->setPlain(GarageRules::codeFormEmpty());

    auto *content = new QWidget;
    auto *col = new QVBoxLayout(content);
    col->setContentsMargins(0, 0, 0, 0);

    // A narrow panel puts the report menu under the heading and the button
    // under the field.
    auto *heading = new QBoxLayout(QBoxLayout::LeftToRight);
    heading->addWidget(new GaugeLabel(QStringLiteral("Trouble codes")), 0, Qt::AlignVCenter);
    heading->addStretch(1);
    heading->addWidget(m_report, 0, Qt::AlignVCenter);
    col->addLayout(heading);

    auto *form = new QBoxLayout(QBoxLayout::LeftToRight);
    form->addWidget(m_field, 0, Qt::AlignVCenter);
    form->addWidget(m_add, 0, Qt::AlignVCenter);
    // The hint sits beside the button and stays hidden until an add is refused.
    form->addWidget(m_note, 0, Qt::AlignVCenter);
    form->addStretch(1);
    col->addLayout(form);
    col->addWidget(m_empty);
    m_rowBox->setContentsMargins(0, 0, 0, 0);
    col->addLayout(m_rowBox);
    col->addWidget(m_mentioned);
    // An older vehicle's note, with the way to the screen that explains its codes.
    auto *obd1 = new QBoxLayout(QBoxLayout::LeftToRight, m_obd1Row);
    obd1->setContentsMargins(0, 0, 0, 0);
    obd1->addWidget(m_obd1, 1, Qt::AlignVCenter);
    obd1->addWidget(m_obd1Open, 0, Qt::AlignVCenter);
    m_obd1Open->setObjectName(QStringLiteral("openOBD1"));
    m_obd1Row->hide();
    col->addWidget(m_obd1Row);
    setContent(content);
    // These rows stack below 400, 340 and 400 points of width. They have no callback, since
    // nothing inside them needs changing when they do.
    new ReflowRow(content, heading, 400);
    new ReflowRow(content, form, 340);
    new ReflowRow(m_obd1Row, obd1, 400);

    // Captures the layouts, so the same spacing and field width are reapplied on each scale
    // change.
    auto metrics = [this, col, form, obd1] {
        col->setSpacing(KVScale::ipt(8));
        form->setSpacing(KVScale::ipt(8));
        obd1->setSpacing(KVScale::ipt(8));
        m_rowBox->setSpacing(KVScale::ipt(6));
        m_field->setFixedWidth(KVScale::ipt(200));
    };
    metrics();
    KVScaleWatch::follow(this, metrics);

    // textChanged also fires on clear(), so after a successful add the button disables itself
    // again.
    connect(m_field, &QLineEdit::textChanged, this, [this] { syncAdd(); });
    connect(m_field, &QLineEdit::returnPressed, this, [this] { addCode(); });
    connect(m_add, &QAbstractButton::clicked, this, [this] { addCode(); });
    connect(m_obd1Open, &QAbstractButton::clicked, this, [this] { m_model.setScreen(Screen::Obd1); });
    syncAdd();
}

void GarageCodePanel::syncAdd()
{
    m_add->setEnabled(GarageRules::canAddCode(m_field->text()));
}

void GarageCodePanel::addCode()
{
    // Return in the field reaches this even while Add is disabled, so a refused code shows the
    // hint and announces it. The hint stays until a later add succeeds.
    if (!GarageRules::canAddCode(m_field->text())) {
        m_note->setPlain(GarageRules::codeHint());
        m_note->show();
        KVAccessible::announce(m_field, GarageRules::codeHint());
        return;
    }
    // A nullopt result leaves the typed text and the note as they are. On success the new code is
    // looked up by id, so the announcement uses the code as the store holds it, which may differ
    // from what was typed.
    if (const std::optional<qint64> id = GarageActions::addCode(m_field->text(), m_vehicle.id, m_store, QString())) {
        m_field->clear();
        m_note->hide();
        m_note->setPlain(QString());
        for (const GarageCode &c : m_store.codes(m_vehicle.id)) {
            if (c.id == *id)
                KVAccessible::announce(m_field, GarageRules::codeSaved(c.code, GarageRules::displayName(m_vehicle)));
        }
    }
}

void GarageCodePanel::showVehicle(const GarageVehicle &vehicle)
{
    m_vehicle = vehicle;
    m_report->setVehicle(vehicle);
    const Vorel *data = m_model.data();
    const QList<GarageCode> saved = m_store.codes(vehicle.id);

    // Comparing both the codes and the data pointer avoids rebuilding rows, and losing their
    // focus, on refreshes that change nothing. New vorel data still rebuilds them, because each
    // row's title and level come from it.
    if (saved != m_rowCodes || data != m_rowData) {
        // A row's own remove button may be what changed the list: let it go later.
        for (QWidget *row : m_rows) {
            row->hide();
            row->deleteLater();
        }
        m_rows.clear();
        for (const GarageCode &code : saved) {
            QWidget *row = makeRow(code, data);
            m_rowBox->addWidget(row);
            m_rows << row;
        }
        m_rowCodes = saved;
        m_rowData = data;
    }

    // Left empty when no data is loaded, which makes mentionedCodes return nothing.
    std::function<bool(const QString &)> known;
    if (data)
        known = [data](const QString &code) { return data->code(code).has_value(); };
    const QStringList mentioned = GarageRules::mentionedCodes(m_store.codesMentioned(vehicle.id), saved, known);
    m_mentioned->setPlain(GarageRules::mentionedLine(mentioned));
    m_mentioned->setVisible(!mentioned.isEmpty());
    // The OBD-I note is offered only when there is some code, saved or mentioned, to explain.
    const bool none = saved.isEmpty() && mentioned.isEmpty();
    m_empty->setVisible(none);
    const std::optional<QString> obd1 = none ? std::nullopt : GarageCodeText::obd1Note(vehicle.year);
    m_obd1->setPlain(obd1.value_or(QString()));
    m_obd1Row->setVisible(obd1.has_value());
}

QWidget *GarageCodePanel::makeRow(const GarageCode &code, const Vorel *data)
{
    // Without data, or for a code the data lacks, the row uses a gray dot, the unknown-code title
    // and no level.
    const std::optional<OBDCode> info = data ? data->code(code.code) : std::nullopt;
    const QColor level = info ? FVPalette::color(info->level()) : QColor(Qt::gray);

    // A narrow row keeps dot, code, level and remove button on one line and
    // puts the title under them.
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("codeRow"));
    auto *box = new QBoxLayout(QBoxLayout::LeftToRight, row);
    box->setContentsMargins(0, 0, 0, 0);
    auto *line = new QHBoxLayout;
    line->addWidget(new LevelDot(level), 0, Qt::AlignVCenter);

    auto *open = new GaragePlainButton(QString(), code.code, 13, QFont::Black, true);
    open->setObjectName(QStringLiteral("openCode"));
    open->setToolTip(QStringLiteral("Open this code's page"));
    open->setAccessibleName(GarageRules::codeRowName(code.code, info ? info->title : GarageRules::unknownCodeTitle(),
                                                     info ? info->level().title() : QString()));
    const QString text = code.code;
    // The code text is captured by value because the row outlives this call.
    connect(open, &QAbstractButton::clicked, this, [this, text] { m_model.openCode(text); });
    line->addWidget(open, 0, Qt::AlignVCenter);
    // Zero-width while the row is wide. When stacked it expands and pushes the moved level and
    // remove button to the far end of the top line.
    auto *gap = new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    line->addSpacerItem(gap);
    box->addLayout(line);

    auto *title = new ClampedText(12.5, QFont::Normal, 1);
    title->setObjectName(QStringLiteral("codeTitle"));
    title->setText(info ? info->title : GarageRules::unknownCodeTitle());
    box->addWidget(title, 1, Qt::AlignVCenter);

    auto *levelTitle = new KVTextLabel(info ? info->level().title() : QString(), 11.5, QFont::Bold);
    if (info)
        levelTitle->setColor(FVPalette::levelText(info->level()));
    box->addWidget(levelTitle, 0, Qt::AlignVCenter);

    auto *remove = new GaragePlainButton(QStringLiteral("xmark.circle"), QString(), 14, QFont::Normal);
    remove->setObjectName(QStringLiteral("removeCode"));
    remove->setToolTip(QStringLiteral("Remove this code"));
    remove->setAccessibleName(GarageRules::removeCodeName(code.code));
    remove->setColor(FVPalette::current().dim);
    const qint64 id = code.id;
    // Removal uses the code's id and only changes the store. The row itself goes away at the next
    // showVehicle, through deleteLater.
    connect(remove, &QAbstractButton::clicked, this, [this, id] { GarageActions::removeCode(id, m_store); });
    box->addWidget(remove, 0, Qt::AlignVCenter);
    // When stacked, the level title and remove button move from the row box into the top line
    // after the gap, and the title is left alone on a second line. Unstacking moves them back in
    // front of it.
    auto *reflow = new ReflowRow(row, box, 380, [row, box, line, gap, levelTitle, remove](bool stacked) {
        for (QWidget *w : {static_cast<QWidget *>(levelTitle), static_cast<QWidget *>(remove)}) {
            (stacked ? box : line)->removeWidget(w);
            (stacked ? line : box)->addWidget(w, 0, Qt::AlignVCenter);
        }
        gap->changeSize(0, 0, stacked ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Minimum);
        box->setSpacing(KVScale::ipt(stacked ? 2 : 10));
        line->invalidate();
        row->updateGeometry(); // the panel keeps the old sizes otherwise
    });
    // Reads reflow->stacked() so that a scale change keeps the spacing that matches the current
    // shape, 2 or 10 points.
    auto metrics = [box, line, reflow] {
        box->setSpacing(KVScale::ipt(reflow->stacked() ? 2 : 10));
        line->setSpacing(KVScale::ipt(10));
    };
    metrics();
    KVScaleWatch::follow(row, metrics);
    return row;
}

QList<QWidget *> GarageCodePanel::tabChain() const
{
    // Each row's buttons are found by the object names set in makeRow.
    QList<QWidget *> chain{m_report, m_field, m_add};
    for (QWidget *row : m_rows)
        chain << row->findChild<QWidget *>(QStringLiteral("openCode")) << row->findChild<QWidget *>(QStringLiteral("removeCode"));
    return chain << m_obd1Open; // Tab passes it by while hidden
}

QString GarageCodePanel::noteText() const
{
    return m_note->shownText();
}

QString GarageCodePanel::emptyText() const
{
    return m_empty->shownText();
}

QString GarageCodePanel::obd1Text() const
{
    // The row, not the label, is what gets hidden. isVisibleTo answers correctly even while the
    // panel itself is off screen.
    return m_obd1Row->isVisibleTo(this) ? m_obd1->shownText() : QString();
}

QString GarageCodePanel::mentionedText() const
{
    return m_mentioned->shownText();
}
