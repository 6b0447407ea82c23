/*
 * A bezel panel with a form that logs service entries for the shown vehicle, and a list with one
 * row per stored entry. The typed fields go through the GarageInput checks and GarageRules::entry,
 * then GarageActions::log writes them to the store. showVehicle rebuilds the rows from the store's
 * entries for the vehicle, and each row's trash button removes its entry through GarageActions.
 * ReflowRow stacks the form and each row below a width break, and KVScaleWatch reapplies the
 * point-based spacing and widths whenever the scale changes. addEntry logs under the id of the
 * vehicle last passed to showVehicle.
 */
#include "garageservicepanel.h"

#include "garage/garageactions.h"
#include "garage/garageinput.h"
#include "garage/garagestore.h"
#include "garagelineedit.h"
#include "garageplainbutton.h"
#include "garagerules.h"
#include "kit/kvaccessible.h"
#include "kit/kvchromebutton.h"
#include "kit/kvscale.h"
#include "kit/kvscalewatch.h"
#include "kit/kvtextlabel.h"
#include "look/fvpalette.h"
#include "look/gaugelabel.h"
#include "look/reflowrow.h"
#include "screens/shared/divider.h"
#include "screens/shared/monodigitstext.h"

#include <QHBoxLayout>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {
// Content widths (points) under which the form and the entry rows stack.
constexpr double kFormBreak = 430;
constexpr double kRowBreak = 400;
} // namespace

GarageServicePanel::GarageServicePanel(GarageStore &g, QWidget *parent)
    : Bezel(parent)
    , m_store(g)
    , m_date(new GarageLineEdit(QStringLiteral("Date")))
    , m_miles(new GarageLineEdit(QStringLiteral("Mileage")))
    , m_title(new GarageLineEdit(QStringLiteral("Service (oil change, brakes…)")))
    , m_cost(new GarageLineEdit(QStringLiteral("Cost")))
    , m_details(new GarageLineEdit(QStringLiteral("Details (parts, shop, notes)")))
    , m_add(new KVChromeButton(QStringLiteral("Add entry"), true, true))
    , m_problem(new KVTextLabel(12))
    , m_rowBox(new QVBoxLayout)
{
    setObjectName(QStringLiteral("servicePanel"));
    m_add->setObjectName(QStringLiteral("addEntry"));
    // The date field starts at today's local date, so an entry made the same day needs no date
    // typed.
    m_date->setText(GarageRules::today());

    auto *content = new QWidget;
    auto *col = new QVBoxLayout(content);
    col->setContentsMargins(0, 0, 0, 0);
    col->addWidget(new GaugeLabel(QStringLiteral("Service log")), 0, Qt::AlignLeft);

    // A narrow panel puts the four fields under one another, each full width.
    auto *first = new QBoxLayout(QBoxLayout::LeftToRight);
    first->addWidget(m_date, 0, Qt::AlignVCenter);
    first->addWidget(m_miles, 0, Qt::AlignVCenter);
    first->addWidget(m_title, 1, Qt::AlignVCenter);
    first->addWidget(m_cost, 0, Qt::AlignVCenter);
    col->addLayout(first);
    // The problem label sits between the fields and the details line, and stays hidden until
    // showProblem gets non-empty text.
    m_problem->setObjectName(QStringLiteral("entryProblem"));
    m_problem->setWordWrap(true);
    m_problem->setColor(FVPalette::amberText());
    m_problem->hide();
    col->addWidget(m_problem);

    auto *second = new QHBoxLayout;
    second->addWidget(m_details, 1, Qt::AlignVCenter);
    second->addWidget(m_add, 0, Qt::AlignVCenter);
    col->addLayout(second);

    m_rowBox->setContentsMargins(0, 0, 0, 0);
    col->addLayout(m_rowBox);
    setContent(content);

    // The form row stacks once the content is narrower than kFormBreak. The callback ignores its
    // flag because fitForm reads stacked() itself and treats an unset m_formReflow as side by
    // side.
    m_formReflow = new ReflowRow(content, first, kFormBreak, [this](bool) { fitForm(); });
    // Spacings are given in points and converted by KVScale::ipt. KVScaleWatch reruns this lambda
    // on every scale change, and fitForm runs again because the fixed field widths are in points
    // too.
    auto metrics = [this, col, first] {
        col->setSpacing(KVScale::ipt(8));
        first->setSpacing(KVScale::ipt(8));
        m_rowBox->setSpacing(KVScale::ipt(6));
        fitForm();
    };
    metrics();
    KVScaleWatch::follow(this, metrics);

    // textChanged also fires on clear(), so emptying the title after a log turns "Add entry" off.
    // The other fields use textEdited, so only typing by the user hides a shown problem.
    connect(m_title, &QLineEdit::textChanged, this, [this] { syncAdd(); });
    for (GarageLineEdit *f : {m_date, m_miles, m_cost, m_details})
        connect(f, &QLineEdit::textEdited, this, [this] { showProblem(QString()); });
    connect(m_add, &QAbstractButton::clicked, this, [this] { addEntry(); });
    syncAdd();
}

// Side by side, the date, mileage and cost fields take fixed widths of 110, 90 and 80 points.
// Stacked, both limits are lifted so each field fills the column. The title is not listed because
// it stretches with factor 1.
void GarageServicePanel::fitForm()
{
    const bool stacked = m_formReflow && m_formReflow->stacked();
    const std::pair<GarageLineEdit *, double> widths[] = {{m_date, 110}, {m_miles, 90}, {m_cost, 80}};
    for (const auto &[field, points] : widths) {
        if (stacked) {
            field->setMinimumWidth(0);
            field->setMaximumWidth(QWIDGETSIZE_MAX);
        } else {
            field->setFixedWidth(KVScale::ipt(points));
        }
    }
}

void GarageServicePanel::syncAdd()
{
    m_add->setEnabled(GarageRules::canAddEntry(m_title->text()));
}

void GarageServicePanel::addEntry()
{
    // Rechecks the title rule, so the call does nothing when the rule refuses, whatever state the
    // button is in.
    if (!GarageRules::canAddEntry(m_title->text()))
        return;
    // Each refused field keeps its text; the first one takes the focus.
    const std::pair<GarageLineEdit *, QString> checks[] = {
        {m_date, GarageInput::dateProblem(m_date->text())},
        {m_miles, GarageInput::mileage(m_miles->text()).problem},
        {m_cost, GarageInput::costProblem(m_cost->text())},
        {m_details, GarageInput::detailsProblem(m_details->text())}};
    QStringList problems;
    GarageLineEdit *first = nullptr;
    // Problems are gathered in field order: date, mileage, cost, details. A bad date plus a bad
    // cost gives "<date problem> <cost problem>", shown and announced as one text, and the focus
    // goes to the date field.
    for (const auto &[field, problem] : checks) {
        if (problem.isEmpty())
            continue;
        problems << problem;
        if (!first)
            first = field;
    }
    if (first) {
        showProblem(problems.join(u' '));
        KVAccessible::announce(m_add, problems.join(u' '));
        first->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The entry is built only after every check has passed; GarageRules::entry reads the mileage
    // text again on its own.
    const ServiceEntry entry = GarageRules::entry(m_vehicle.id, m_date->text(), m_miles->text(), m_title->text(),
                                                  m_details->text(), m_cost->text());
    // On a failed write, the store's writeError text is shown and announced, and everything typed
    // stays in the form.
    if (!GarageActions::log(entry, m_store)) {
        showProblem(m_store.writeError());
        KVAccessible::announce(m_add, m_store.writeError());
        return;
    }
    // A successful log clears any earlier problem before the success announcement.
    showProblem(QString());
    KVAccessible::announce(m_add, GarageRules::entryAdded(entry.title));
    // The date stays for the next entry of the same day; the keyboard goes
    // back to the form's start (the emptied form turns "Add entry" off).
    for (GarageLineEdit *f : {m_title, m_details, m_cost, m_miles})
        f->clear();
    m_date->setFocus(Qt::OtherFocusReason);
}

// The rows are rebuilt only when the store's entries differ from those they were built from, or
// the row count disagrees. An unchanged list keeps the existing rows.
void GarageServicePanel::showVehicle(const GarageVehicle &vehicle)
{
    m_vehicle = vehicle;
    const QList<ServiceEntry> entries = m_store.entries(vehicle.id);
    if (entries == m_rowEntries && m_rows.size() == entries.size())
        return;
    // A row's own trash button may be what changed the list: let it go later.
    for (QWidget *row : m_rows) {
        // hide() takes the row out of sight and out of the layout's sizing at once, although the
        // widget itself lives until deleteLater runs.
        row->hide();
        row->deleteLater();
    }
    m_rows.clear();
    for (const ServiceEntry &e : entries) {
        QWidget *row = makeRow(e);
        m_rowBox->addWidget(row);
        m_rows << row;
    }
    m_rowEntries = entries;
}

// Builds one entry row: a box holding a line (date, mileage, spacer), the texts, the cost and the
// trash button, with a divider below. Side by side the trash sits at the box's end; stacked it
// moves into the line, where the expanding spacer pushes it to the right.
QWidget *GarageServicePanel::makeRow(const ServiceEntry &e)
{
    const FVPalette pal = FVPalette::current();
    auto *holder = new QWidget;
    holder->setObjectName(QStringLiteral("entryRow"));
    auto *outer = new QVBoxLayout(holder);
    outer->setContentsMargins(0, 0, 0, 0);

    // A narrow row keeps date, mileage and trash on one line and puts the
    // texts, then the cost, under it.
    auto *box = new QBoxLayout(QBoxLayout::LeftToRight);
    auto *line = new QHBoxLayout;
    auto *date = new MonoDigitsText(e.date, 12, QFont::Bold);
    date->setObjectName(QStringLiteral("entryDate"));
    line->addWidget(date, 0, Qt::AlignTop);
    auto *miles = new KVTextLabel(GarageRules::entryMileage(e.mileage), 12);
    line->addWidget(miles, 0, Qt::AlignTop);
    auto *gap = new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    line->addSpacerItem(gap);
    box->addLayout(line);

    auto *texts = new QVBoxLayout;
    auto *title = new KVTextLabel(e.title, 13, QFont::DemiBold);
    title->setWordWrap(true);
    texts->addWidget(title);
    // A details label is added only for non-empty details, so an entry without details takes no
    // extra line.
    if (!e.details.isEmpty()) {
        auto *details = new KVTextLabel(e.details, 11.5);
        details->setWordWrap(true);
        details->setColor(pal.dim);
        texts->addWidget(details);
    }
    box->addLayout(texts, 1);
    auto *cost = new KVTextLabel(e.cost, 12);
    box->addWidget(cost, 0, Qt::AlignTop);

    auto *trash = new GaragePlainButton(QStringLiteral("trash"), QString(), 14, QFont::Normal);
    trash->setObjectName(QStringLiteral("removeEntry"));
    trash->setToolTip(QStringLiteral("Delete this entry"));
    trash->setAccessibleName(QStringLiteral("Delete this entry"));
    trash->setColor(pal.dim);
    // The click handler keeps only the entry's id, and the removal goes through GarageActions on
    // the store.
    const qint64 id = e.id;
    connect(trash, &QAbstractButton::clicked, this, [this, id] { GarageActions::removeEntry(id, m_store); });
    box->addWidget(trash, 0, Qt::AlignTop);
    // Stacked, date and mileage take their own widths.
    auto fitDates = [date, miles](bool stacked) {
        // Side by side, the date takes 96 points and the mileage 90, so these columns line up
        // across rows.
        for (auto [label, points] : {std::pair<QWidget *, double>{date, 96}, {miles, 90}}) {
            if (stacked) {
                label->setMinimumWidth(0);
                label->setMaximumWidth(QWIDGETSIZE_MAX);
            } else {
                label->setFixedWidth(KVScale::ipt(points));
            }
        }
    };
    // On each switch, the trash button is taken from the layout it is in and added to the other
    // one.
    auto *reflow = new ReflowRow(holder, box, kRowBreak, [holder, box, line, gap, trash, fitDates](bool stacked) {
        (stacked ? box : line)->removeWidget(trash);
        (stacked ? line : box)->addWidget(trash, 0, Qt::AlignTop);
        gap->changeSize(0, 0, stacked ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Minimum);
        fitDates(stacked);
        // Uses the same 4 and 10 points as metrics, so a reflow and a scale change leave the same
        // spacing.
        box->setSpacing(KVScale::ipt(stacked ? 4 : 10));
        line->invalidate();
        holder->updateGeometry(); // the panel's column keeps the old sizes otherwise
    });
    outer->addLayout(box);
    outer->addWidget(new Divider);
    auto metrics = [outer, box, line, texts, reflow, fitDates] {
        outer->setSpacing(KVScale::ipt(6));
        box->setSpacing(KVScale::ipt(reflow->stacked() ? 4 : 10));
        line->setSpacing(KVScale::ipt(10));
        texts->setSpacing(KVScale::ipt(1));
        // Refits the date widths for the current state, because their fixed widths are in points
        // and must follow the scale.
        fitDates(reflow->stacked());
    };
    metrics();
    KVScaleWatch::follow(holder, metrics);
    return holder;
}

// An empty text hides the label, so the panel loses the line rather than keeping a blank gap.
void GarageServicePanel::showProblem(const QString &problem)
{
    m_problem->setPlain(problem);
    m_problem->setVisible(!problem.isEmpty());
}

QString GarageServicePanel::problemText() const
{
    // A hidden label reports no problem, even if old text is still set on it.
    return m_problem->isHidden() ? QString() : m_problem->text();
}

// The form's fields come in their on-screen order, followed by each row's trash button, found by
// object name, in row order.
QList<QWidget *> GarageServicePanel::tabChain() const
{
    QList<QWidget *> chain{m_date, m_miles, m_title, m_cost, m_details, m_add};
    for (QWidget *row : m_rows)
        chain << row->findChild<QWidget *>(QStringLiteral("removeEntry"));
    return chain;
}
