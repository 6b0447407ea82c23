/*
 * Shows a VIN check page of three framed panels in a scrolling pane: a text field bound to the
 * model's VIN text, results worked out locally by VIN::check, and an online decode run by a
 * VINSession. Typing writes to the model. Model changes push the cleaned VIN into the session. A
 * ModelObserver calls refresh when the VIN text, data, garage, network status or session changes.
 * refresh recomputes the local check into m_check and redraws the panels from it and from the
 * session's busy flag, status and decoded result. A decoded result can be opened as a matched
 * vehicle or saved to the garage.
 */
#include "vinview.h"

#include "app/appmodel.h"
#include "app/modelobserver.h"
#include "platform/netstatus.h"
#include "garage/garageactions.h"
#include "kit/kvchromebutton.h"
#include "kit/kvscale.h"
#include "kit/kvscalewatch.h"
#include "kit/kvtextlabel.h"
#include "look/bezel.h"
#include "look/fvpalette.h"
#include "look/fvscroll.h"
#include "look/gaugelabel.h"
#include "look/reflowrow.h"
#include "look/tag.h"
#include "platform/httpclient.h"
#include "vin.h"
#include "vinfield.h"
#include "vinrules.h"
#include "vinsession.h"
#include "vinstat.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>


// Default construction uses the shared model and network status and the network HTTP client; the
// other constructor takes them as arguments.
VINView::VINView(QWidget *parent)
    : VINView(AppModel::shared(), NetStatus::shared(), HttpClient::network(), parent)
{
}

// The builders must run in this order. buildOnlinePanel connects to m_field, which buildVinPanel
// creates, and applyMetrics needs the layouts that all three builders store.
VINView::VINView(AppModel &m, NetStatus &net, HttpClient &http, QWidget *parent)
    : QWidget(parent)
    , m_model(m)
    , m_net(net)
    , m_session(new VINSession(http, this))
    , m_observer(new ModelObserver(this, [this] { refresh(); }))
{
    setObjectName(QStringLiteral("vin"));
    auto *column = new QWidget;
    m_column = new QVBoxLayout(column);
    m_column->addWidget(buildVinPanel());
    m_column->addWidget(buildOfflinePanel());
    m_column->addWidget(buildOnlinePanel());

    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    auto *page = new FVScroll(column);
    page->setPaneName(QStringLiteral("VIN check"));
    box->addWidget(page);
    // Focus given to the view goes to the VIN field.
    setFocusProxy(m_field);

    applyMetrics();
    // Spacing is set now and set again whenever KVScaleWatch reports a scale change.
    KVScaleWatch::follow(this, [this] { applyMetrics(); });

    // A new VIN text ends what the online panel showed for the old one at once.
    m_session->setVin(VIN::clean(m_model.vinText()));
    // The session is the context object, so this connection ends with it. Changes to any other
    // model field leave the session's VIN alone.
    connect(&m_model, &AppModel::changed, m_session, [this](AppModel::Field field) {
        if (field == AppModel::Field::VinText)
            m_session->setVin(VIN::clean(m_model.vinText()));
    });
    // Each of these sources calls refresh through the observer; refreshNow draws the starting
    // state before anything changes.
    m_observer->watchModel(m_model, {AppModel::Field::VinText, AppModel::Field::Data, AppModel::Field::Garage});
    m_observer->watch(&m_net, &NetStatus::onlineChanged);
    m_observer->watch(m_session, &VINSession::changed);
    m_observer->refreshNow();
}

// Each panel's column is recorded in build order, so index 0 is the VIN panel, which applyMetrics
// spaces wider than the others.
QVBoxLayout *VINView::panelColumn(Bezel *panel)
{
    auto *content = new QWidget;
    auto *col = new QVBoxLayout(content);
    col->setContentsMargins(0, 0, 0, 0);
    m_panelColumns << col;
    panel->setContent(content);
    return col;
}

QWidget *VINView::buildVinPanel()
{
    auto *panel = new Bezel;
    QVBoxLayout *col = panelColumn(panel);
    col->addWidget(new GaugeLabel(QStringLiteral("Vehicle Identification Number")), 0, Qt::AlignLeft);
    m_field = new VINField;
    col->addWidget(m_field);
    auto *help = KVTextLabel::wrapped(12, FVPalette::current().dim, QStringLiteral("help"));
    help->setPlain(QStringLiteral("Find it on the driver's side of the dashboard (look through the windshield), on "
                                  "the driver's door jamb label, or on your title and insurance card."));
    col->addWidget(help);

    // textEdited fires only for user edits, not for the setText in refresh, so writing the model
    // back into the field does not loop into setVinText.
    connect(m_field, &QLineEdit::textEdited, this, [this](const QString &text) { m_model.setVinText(text); });
    return panel;
}

QWidget *VINView::buildOfflinePanel()
{
    const FVPalette pal = FVPalette::current();
    auto *panel = new Bezel;
    QVBoxLayout *col = panelColumn(panel);
    col->addWidget(new GaugeLabel(QStringLiteral("Worked out on this computer (no internet needed)")), 0,
                   Qt::AlignLeft);

    auto *stats = new QHBoxLayout;
    stats->setContentsMargins(0, 0, 0, 0);
    m_year = new VINStat(QStringLiteral("Model year"));
    m_digit = new VINStat(QStringLiteral("Check digit"));
    m_length = new VINStat(QStringLiteral("Length"));
    for (VINStat *s : {m_year, m_digit, m_length})
        stats->addWidget(s, 0, Qt::AlignVCenter);
    stats->addStretch(1);
    // Kept so that applyMetrics can rescale the gap between the three stats.
    m_statRow = stats;
    col->addLayout(stats);
    // A narrow panel lists the three one under the other.
    new ReflowRow(panel, stats, 460);

    m_yearNote = KVTextLabel::wrapped(11.5, pal.dim, QStringLiteral("yearNote"));
    col->addWidget(m_yearNote);
    m_problemBox = new QVBoxLayout;
    m_problemBox->setContentsMargins(0, 0, 0, 0);
    col->addLayout(m_problemBox);
    m_valid = new Tag(QStringLiteral("Valid VIN format and check digit"), FVPalette::green(),
                      QStringLiteral("checkmark.seal.fill"));
    col->addWidget(m_valid, 0, Qt::AlignLeft);
    return panel;
}

QWidget *VINView::buildOnlinePanel()
{
    const FVPalette pal = FVPalette::current();
    auto *panel = new Bezel;
    QVBoxLayout *col = panelColumn(panel);

    auto *header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    header->addWidget(new GaugeLabel(QStringLiteral("Full decode from NHTSA (online)")), 0, Qt::AlignVCenter);
    header->addStretch(1);
    // Starts with the idle label; refresh relabels it from the session's busy flag.
    m_decode = new KVChromeButton(VINRules::decodeLabel(false), true, false);
    m_decode->setObjectName(QStringLiteral("decode"));
    header->addWidget(m_decode, 0, Qt::AlignVCenter);
    col->addLayout(header);

    m_offline = KVTextLabel::wrapped(13, FVPalette::amberText(), QStringLiteral("offline"));
    m_offline->setPlain(VIN::offlineMessage());
    col->addWidget(m_offline);
    m_status = KVTextLabel::wrapped(12.5, pal.dim, QStringLiteral("status"));
    col->addWidget(m_status);

    m_rowsBox = new QWidget;
    m_rows = new QGridLayout(m_rowsBox);
    m_rows->setContentsMargins(0, 0, 0, 0);
    // The value column takes the spare width, so long decoded values wrap there.
    m_rows->setColumnStretch(1, 1);
    col->addWidget(m_rowsBox);

    m_actions = new QWidget;
    auto *actions = new QHBoxLayout(m_actions);
    actions->setContentsMargins(0, 0, 0, 0);
    m_open = new KVChromeButton(QString(), true, false);
    m_open->setObjectName(QStringLiteral("open"));
    m_save = new KVChromeButton(QStringLiteral("Save to My Garage"));
    m_save->setObjectName(QStringLiteral("save"));
    actions->addWidget(m_open, 0, Qt::AlignVCenter);
    actions->addWidget(m_save, 0, Qt::AlignVCenter);
    actions->addStretch(1);
    m_actionRow = actions;
    col->addWidget(m_actions);

    m_credit = KVTextLabel::wrapped(10.5, pal.dim, QStringLiteral("credit"));
    m_credit->setPlain(VINRules::creditLine());
    col->addWidget(m_credit);

    // Decodes m_check.vin, which is the VIN from the last refresh and not the field's live text.
    connect(m_decode, &QAbstractButton::clicked, this, [this] { decode(m_check.vin); });
    // Return in the field starts the online decode when it can run.
    connect(m_field, &QLineEdit::returnPressed, this, [this] {
        m_observer->refreshNow(); // the text just typed decides
        if (m_decode->isEnabled())
            m_decode->click();
    });
    connect(m_open, &QAbstractButton::clicked, this, [this] { openMatch(); });
    // Saving needs a decoded result, and it stores the VIN from the last check.
    connect(m_save, &QAbstractButton::clicked, this, [this] {
        if (m_session->decoded())
            saveToGarage(*m_session->decoded(), m_check.vin);
    });
    return panel;
}

// Every size goes through KVScale::ipt, so calling this again after a scale change resizes margins
// and gaps in place.
void VINView::applyMetrics()
{
    const int pad = KVScale::ipt(20);
    m_column->setContentsMargins(pad, pad, pad, pad);
    m_column->setSpacing(KVScale::ipt(14));
    for (qsizetype i = 0; i < m_panelColumns.size(); ++i)
        m_panelColumns[i]->setSpacing(KVScale::ipt(i == 0 ? 10 : 8));
    m_statRow->setSpacing(KVScale::ipt(30));
    m_problemBox->setSpacing(KVScale::ipt(8));
    m_rows->setHorizontalSpacing(KVScale::ipt(8));
    m_rows->setVerticalSpacing(KVScale::ipt(6));
    m_rows->setColumnMinimumWidth(0, KVScale::ipt(120));
    m_actionRow->setSpacing(KVScale::ipt(10));
}

void VINView::refresh()
{
    // The check is redone from the model's text, so a change made to the model from elsewhere also
    // shows here.
    m_check = VIN::check(m_model.vinText());
    // Only differing text is written back, so a field that already matches is left untouched while
    // the user types.
    if (m_field->text() != m_model.vinText())
        m_field->setText(m_model.vinText());

    m_year->setValue(VINRules::yearValue(m_check));
    m_digit->setValue(VINRules::checkDigitValue(m_check));
    m_length->setValue(VINRules::lengthValue(m_check));
    m_yearNote->setPlain(m_check.yearNote);
    m_yearNote->setVisible(m_check.modelYear.has_value());
    showProblems(VINRules::shownProblems(m_check));
    m_valid->setVisible(m_check.isValid());

    const bool online = m_net.online();
    m_decode->setText(VINRules::decodeLabel(m_session->busy()));
    // Offline only because a request failed, a press asks again.
    const bool canDecode = VINRules::canDecode(online || m_net.offlineByFailure(), m_session->busy(), m_check);
    // Keyboard focus stays on the screen (the field) rather than jumping
    // to the sidebar when the focused button turns off.
    if (!canDecode && m_decode->hasFocus())
        m_field->setFocus(Qt::OtherFocusReason);
    m_decode->setEnabled(canDecode);
    // The notice follows only online(), so it can show while a failed request still lets decode
    // run.
    m_offline->setVisible(!online);
    m_status->setPlain(m_session->status().value_or(QString()));
    m_status->setVisible(m_session->status().has_value());
    showDecoded(m_session->decoded() ? &*m_session->decoded() : nullptr);
}

// Labels are pooled. The pool grows to the longest list seen and never shrinks, and unused labels
// are hidden. For example, three problems and then one leaves three labels: the first shows "• "
// plus the problem, and the other two are hidden.
void VINView::showProblems(const QStringList &problems)
{
    while (m_problems.size() < problems.size()) {
        auto *label = KVTextLabel::wrapped(13, FVPalette::amberText(), QStringLiteral("problem"));
        m_problemBox->addWidget(label);
        m_problems << label;
    }
    for (qsizetype i = 0; i < m_problems.size(); ++i) {
        const bool used = i < problems.size();
        if (used)
            m_problems[i]->setPlain(QStringLiteral("• ") + problems[i]);
        m_problems[i]->setVisible(used);
    }
}

void VINView::showDecoded(const VIN::Decoded *decoded)
{
    m_rowsBox->setVisible(decoded);
    m_actions->setVisible(decoded);
    m_credit->setVisible(decoded);
    // Returning here keeps m_shownRows and the old grid, so if the same result comes back, no
    // rebuild is needed.
    if (!decoded)
        return;

    const QList<std::pair<QString, QString>> rows = decoded->fields();
    if (rows != m_shownRows) {
        // takeAt(0) returns null once the grid is empty. Each widget is hidden at once and deleted
        // later by the event loop, while the layout item is deleted now.
        while (QLayoutItem *item = m_rows->takeAt(0)) {
            if (QWidget *w = item->widget()) {
                w->hide();
                w->deleteLater();
            }
            delete item;
        }
        // Row i puts the bold name in column 0 and the value in column 1, and the value label is
        // named after its row's name.
        for (qsizetype i = 0; i < rows.size(); ++i) {
            auto *label = new KVTextLabel(rows[i].first, 12.5, QFont::Bold);
            auto *value = new KVTextLabel(rows[i].second, 13);
            value->setWordWrap(true);
            // Selectable for copying, but kept out of the Tab chain.
            value->setTextInteractionFlags(Qt::TextSelectableByMouse);
            value->setObjectName(rows[i].first);
            m_rows->addWidget(label, int(i), 0, Qt::AlignLeft | Qt::AlignTop);
            m_rows->addWidget(value, int(i), 1, Qt::AlignTop);
        }
        m_shownRows = rows;
    }

    // Matched afresh at each redraw; not kept.
    const std::optional<VehicleInfo> match = VINRules::match(m_model.data(), *decoded);
    m_open->setVisible(match.has_value());
    if (match)
        m_open->setText(VINRules::openLabel(*decoded, *match));
}

// Results come back through VINSession::changed, which makes the observer call refresh.
void VINView::decode(const QString &vin)
{
    m_session->decode(vin);
}

// Matches again at click time, so nothing opens if the result or the match is gone. The vehicle
// opens at the decoded year.
void VINView::openMatch()
{
    const std::optional<VIN::Decoded> &decoded = m_session->decoded();
    if (!decoded)
        return;
    if (const std::optional<VehicleInfo> v = VINRules::match(m_model.data(), *decoded))
        m_model.openVehicle(v->id, VINRules::year(*decoded));
}

// With no garage store, or when the add returns no id, nothing changes. Otherwise the new vehicle
// is selected and the garage screen is shown.
void VINView::saveToGarage(const VIN::Decoded &decoded, const QString &vin)
{
    GarageStore *garage = m_model.garage();
    if (!garage)
        return;
    const GarageVehicle vehicle = VINRules::garageVehicle(decoded, vin, VINRules::match(m_model.data(), decoded));
    const std::optional<qint64> id = GarageActions::add(vehicle, *garage);
    if (!id)
        return;
    m_model.setSelectedGarage(*id);
    m_model.setScreen(Screen::Garage);
}

// These readers test isHidden, which follows only each widget's own hide state, so they give
// results even while the view is not on screen.
QString VINView::yearNoteText() const
{
    return m_yearNote->shownText();
}

QStringList VINView::problemTexts() const
{
    QStringList out;
    // Hidden pool labels are skipped, so only the last refresh's problems come back, each with its
    // bullet.
    for (const KVTextLabel *label : m_problems) {
        if (!label->isHidden())
            out << label->text();
    }
    return out;
}

bool VINView::showsValidTag() const
{
    return !m_valid->isHidden();
}

QString VINView::offlineText() const
{
    return m_offline->shownText();
}

QString VINView::statusText() const
{
    return m_status->shownText();
}

QList<std::pair<QString, QString>> VINView::rowTexts() const
{
    // Empty while no result is shown, even though m_shownRows keeps the last rows.
    return m_rowsBox->isHidden() ? QList<std::pair<QString, QString>>() : m_shownRows;
}
