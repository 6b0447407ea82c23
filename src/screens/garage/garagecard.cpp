/*
 * Builds and runs the editing card for one garage vehicle: a heading with the open and remove
 * buttons, fields for nickname, VIN, engine, mileage and notes, each with an amber problem label,
 * and a save row. Each edit checks the typed text, passes the change to m_draft against m_shown,
 * and recomputes whether Save is enabled. Refused mileage and over-long text stay in the field,
 * but Save stays disabled while their label shows. showVehicle is the one path that refreshes the
 * fields, and save and remove go through GarageActions and the store. Whether a label is hidden is
 * the problem state that anyProblem and the public getters read.
 */
#include "garagecard.h"

#include "app/appmodel.h"
#include "garage/garageactions.h"
#include "garage/garageinput.h"
#include "garage/garagestore.h"
#include "garagedialogs.h"
#include "garagelineedit.h"
#include "garagerules.h"
#include "garagewell.h"
#include "kit/kvaccessible.h"
#include "kit/kvchromebutton.h"
#include "kit/kvscale.h"
#include "kit/kvscalewatch.h"
#include "kit/kvtextlabel.h"
#include "look/fvfont.h"
#include "look/fvpalette.h"
#include "look/reflowrow.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {
// Content widths (points) under which the heading and the field rows stack.
constexpr double kHeadingBreak = 460;
// Between 340 and 460 points the heading stacks while the label-and-field rows still stay side by
// side.
constexpr double kFieldBreak = 340;
} // namespace

// Builds the layout, wires each field to its check and to the draft, then shows no vehicle, so the
// card starts blank with Remove disabled.
GarageCard::GarageCard(GarageStore &g, AppModel &m, QWidget *parent)
    : Bezel(24, 18, parent)
    , m_store(g)
    , m_model(m)
    , m_title(new KVTextLabel(24, QFont::Black))
    , m_open(new KVChromeButton(QStringLiteral("Open vehicle page"), false, true))
    , m_remove(new KVChromeButton(QStringLiteral("Remove…"), false, true))
    , m_nickname(new GarageLineEdit(QStringLiteral("Nickname")))
    , m_vin(new GarageLineEdit(QStringLiteral("VIN")))
    , m_engine(new GarageLineEdit(QStringLiteral("Engine")))
    , m_mileage(new GarageLineEdit(QString()))
    , m_notes(new QPlainTextEdit)
    , m_save(new KVChromeButton(QStringLiteral("Save changes"), true, false))
{
    setObjectName(QStringLiteral("card"));
    m_title->setObjectName(QStringLiteral("cardTitle"));
    m_title->setWordWrap(true);
    m_open->setObjectName(QStringLiteral("openPage"));
    m_remove->setObjectName(QStringLiteral("remove"));
    m_save->setObjectName(QStringLiteral("save"));
    m_mileage->setObjectName(QStringLiteral("mileage"));
    // Mileage is built with an empty string, unlike the other fields, so its accessible name is
    // set here instead.
    m_mileage->setAccessibleName(QStringLiteral("Mileage"));
    m_notes->setObjectName(QStringLiteral("notes"));
    m_notes->setAccessibleName(QStringLiteral("Notes"));

    auto *content = new QWidget;
    auto *col = new QVBoxLayout(content);
    col->setContentsMargins(0, 0, 0, 0);

    // A narrow card puts the buttons under the title.
    auto *heading = new QBoxLayout(QBoxLayout::LeftToRight);
    heading->addWidget(m_title, 1, Qt::AlignVCenter);
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addWidget(m_open, 0, Qt::AlignVCenter);
    buttons->addWidget(m_remove, 0, Qt::AlignVCenter);
    // A zero-width spacer at the end of the button row. When the heading stacks it turns
    // Expanding, which pushes both buttons to the leading edge of the now full-width row.
    auto *pushLeft = new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    buttons->addSpacerItem(pushLeft);
    heading->addLayout(buttons);
    col->addLayout(heading);
    // The callback gets whether the heading is stacked. invalidate() is needed because
    // QSpacerItem::changeSize alone does not make the layout recompute.
    new ReflowRow(content, heading, kHeadingBreak, [pushLeft, buttons](bool stacked) {
        pushLeft->changeSize(0, 0, stacked ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Minimum);
        buttons->invalidate();
    });
    // Kept so applyMetrics can reset their spacing whenever the scale changes.
    m_headingBox = heading;
    m_buttonBox = buttons;

    col->addWidget(fieldRow(QStringLiteral("Nickname"), m_nickname));
    m_nicknameProblem = problemLabel(QStringLiteral("nicknameProblem"));
    col->addWidget(m_nicknameProblem);
    col->addWidget(fieldRow(QStringLiteral("VIN"), m_vin));
    m_vinProblem = problemLabel(QStringLiteral("vinProblem"));
    col->addWidget(m_vinProblem);
    m_vinWarning = problemLabel(QStringLiteral("vinWarning"));
    col->addWidget(m_vinWarning);
    col->addWidget(fieldRow(QStringLiteral("Engine"), m_engine));
    QWidget *miles = fieldRow(QStringLiteral("Mileage"), m_mileage);
    m_mileageProblem = problemLabel(QStringLiteral("mileageProblem"));
    // The cast relies on fieldRow always installing a QBoxLayout on the row it returns. The
    // mileage problem sits beside its field with stretch 1, while the other problems sit under
    // their rows in the column.
    auto *milesBox = static_cast<QBoxLayout *>(miles->layout());
    milesBox->addWidget(m_mileageProblem, 1, Qt::AlignVCenter);
    // Label and field stay at the leading edge while the problem is hidden.
    milesBox->addStretch(0);
    col->addWidget(miles);

    auto *notesLabel = new KVTextLabel(QStringLiteral("Notes"), 12.5, QFont::Bold);
    col->addWidget(notesLabel);
    m_notes->setFrameShape(QFrame::NoFrame);
    m_notes->setTabChangesFocus(true);
    // A viewport that does not fill itself, plus the transparent Base below, lets the well drawn
    // behind the editor show through.
    m_notes->viewport()->setAutoFillBackground(false);
    {
        const FVPalette pal = FVPalette::current();
        QPalette p = m_notes->palette();
        // All three color groups get the same colors, so the notes look the same when the window
        // is inactive or the editor is disabled.
        for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            p.setColor(g, QPalette::Text, pal.text);
            p.setColor(g, QPalette::Base, Qt::transparent);
            p.setColor(g, QPalette::Highlight, pal.accent);
            p.setColor(g, QPalette::HighlightedText, Qt::white);
        }
        m_notes->setPalette(p);
    }
    auto *well = new GarageWell(m_notes, 10, 0.35, 6);
    well->setFocusSource(m_notes);
    m_notesWell = well;
    col->addWidget(well);
    m_notesProblem = problemLabel(QStringLiteral("notesProblem"));
    col->addWidget(m_notesProblem);

    auto *saveRow = new QHBoxLayout;
    saveRow->addWidget(m_save, 0, Qt::AlignVCenter);
    m_saveProblem = problemLabel(QStringLiteral("saveProblem"));
    saveRow->addWidget(m_saveProblem, 1, Qt::AlignVCenter);
    saveRow->addStretch(0);
    col->addLayout(saveRow);
    setContent(content);

    // Like a refused mileage, a text too long stays as typed with the reason under it.
    connect(m_nickname, &QLineEdit::textEdited, this, [this](const QString &t) {
        // Comparing with the stored value means a long value that is already stored is not flagged
        // while it is unchanged. The change still goes into the draft, and only Save is blocked,
        // through anyProblem.
        checkLength(m_nicknameProblem, t, m_shown ? m_shown->nickname : QString(), &GarageInput::nicknameProblem);
        change([&](GarageVehicle &v) { v.nickname = t; });
    });
    connect(m_vin, &QLineEdit::textEdited, this, [this](const QString &t) {
        checkLength(m_vinProblem, t, m_shown ? m_shown->vin : QString(), &GarageInput::vinProblem);
        change([&](GarageVehicle &v) { v.vin = t; });
        // Runs after the draft change and the length check, because checkVIN reads the edited
        // vehicle and stays quiet while the length problem is visible.
        checkVIN();
    });
    connect(m_engine, &QLineEdit::textEdited, this, [this](const QString &t) { change([&](GarageVehicle &v) { v.engine = t; }); });
    connect(m_mileage, &QLineEdit::textEdited, this, [this](const QString &t) {
        // A refused text stays as typed, with the reason beside it.
        const GarageInput::Mileage miles = GarageInput::mileage(t);
        // When the text is refused, the draft keeps its previous mileage. syncSave still runs so
        // that Save disables now that the label shows. For example, typing "12a" shows the reason
        // and leaves the draft's mileage alone.
        setProblem(m_mileageProblem, miles.problem);
        if (miles.ok())
            change([&](GarageVehicle &v) { v.mileage = miles.value; });
        else
            syncSave();
    });
    connect(m_notes, &QPlainTextEdit::textChanged, this, [this] {
        // textChanged also fires when showVehicle calls setPlainText, unlike the textEdited signal
        // the line edits use. Without this guard, refreshing would write back into the draft as an
        // edit.
        if (m_updating)
            return;
        const QString t = m_notes->toPlainText();
        checkLength(m_notesProblem, t, m_shown ? m_shown->notes : QString(), &GarageInput::notesProblem);
        change([&](GarageVehicle &v) { v.notes = t; });
    });
    // Return in any single-line field saves. save() repeats the Save button's own check, so Return
    // cannot bypass it.
    for (GarageLineEdit *f : {m_nickname, m_vin, m_engine, m_mileage})
        connect(f, &QLineEdit::returnPressed, this, [this] { save(); });
    connect(m_save, &QAbstractButton::clicked, this, [this] { save(); });
    connect(m_remove, &QAbstractButton::clicked, this, [this] { remove(); });
    connect(m_open, &QAbstractButton::clicked, this, [this] { openPage(); });

    applyMetrics();
    KVScaleWatch::follow(this, [this] { applyMetrics(); });
    // Runs the same refresh as a real vehicle, so the fields, labels and button states start
    // consistent.
    showVehicle(std::nullopt);
}

// A label starts hidden, and hidden means "no problem" for anyProblem and the getters.
KVTextLabel *GarageCard::problemLabel(const QString &name)
{
    auto *label = new KVTextLabel(12);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setColor(FVPalette::amberText());
    label->hide();
    return label;
}

// An empty problem hides the label, so text and visibility always change together.
void GarageCard::setProblem(KVTextLabel *label, const QString &problem)
{
    label->setPlain(problem);
    label->setVisible(!problem.isEmpty());
}

void GarageCard::checkVIN()
{
    const std::optional<GarageVehicle> edited = m_draft.edited(m_shown);
    // Warnings need an edited vehicle for its year and id, and they are suppressed while a length
    // problem is shown, so only one reason speaks at a time.
    const bool check = edited && m_vinProblem->isHidden();
    setProblem(m_vinWarning,
               check ? GarageRules::vinWarnings(m_vin->text(), *edited, m_store.vehicles()).join(u'\n') : QString());
    // A screen reader reads what is wrong with the VIN with the field.
    QStringList said;
    for (const KVTextLabel *label : {m_vinProblem, m_vinWarning}) {
        if (!label->isHidden())
            said << label->text();
    }
    // The description is rebuilt from whichever VIN labels are visible and is written only when it
    // differs from the current one.
    if (const QString description = said.join(u'\n'); m_vin->accessibleDescription() != description)
        m_vin->setAccessibleDescription(description);
}

void GarageCard::checkLength(KVTextLabel *label, const QString &typed, const QString &stored,
                             QString (*problem)(const QString &))
{
    // For example, a stored 300-character nickname re-typed exactly shows no problem, while a
    // single changed character asks the rule function.
    setProblem(label, typed == stored ? QString() : problem(typed));
}

bool GarageCard::anyProblem() const
{
    // isHidden reflects the explicit hide/show, so it stays correct while the card itself is off
    // screen, where isVisible would be false. The VIN warning and the save error are left out:
    // warnings never block a save, and a failed save may be retried.
    for (const KVTextLabel *label : {m_mileageProblem, m_nicknameProblem, m_vinProblem, m_notesProblem}) {
        if (!label->isHidden())
            return true;
    }
    return false;
}

void GarageCard::syncSave()
{
    // Save needs both a pending draft and no visible problem.
    m_save->setEnabled(m_draft.pending() && !anyProblem());
}

// Every row's label is recorded in m_labels so applyMetrics can give all labels one width and line
// the fields up. Mileage gets stretch 0 to keep its fixed width and leave room for its problem
// label, while other fields take stretch 1.
QWidget *GarageCard::fieldRow(const QString &label, GarageLineEdit *field)
{
    auto *row = new QWidget;
    auto *box = new QBoxLayout(QBoxLayout::LeftToRight, row);
    box->setContentsMargins(0, 0, 0, 0);
    // The label goes above its field in a narrow card.
    new ReflowRow(row, box, kFieldBreak, [row](bool) { row->updateGeometry(); });
    auto *name = new KVTextLabel(label, 12.5, QFont::Bold);
    m_labels << name;
    box->addWidget(name, 0, Qt::AlignVCenter);
    box->addWidget(field, field == m_mileage ? 0 : 1, Qt::AlignVCenter);
    return row;
}

void GarageCard::applyMetrics()
{
    // Sizes are in scaled points and are all recomputed on each scale change. The cast relies on
    // content's layout being the QVBoxLayout built in the constructor.
    static_cast<QVBoxLayout *>(content()->layout())->setSpacing(KVScale::ipt(10));
    // What the one heading layout had from the card's column.
    m_headingBox->setSpacing(KVScale::ipt(10));
    m_buttonBox->setSpacing(KVScale::ipt(10));
    for (QWidget *label : m_labels)
        label->setFixedWidth(KVScale::ipt(90));
    m_mileage->setFixedWidth(KVScale::ipt(160));
    m_notes->setFont(FVFont::font(13));
    m_notes->setFixedHeight(KVScale::ipt(90));
}

// Every field edit passes through here, so Save's enabled state always follows the draft.
void GarageCard::change(const std::function<void(GarageVehicle &)> &apply)
{
    m_draft.change(m_shown, apply);
    syncSave();
}

void GarageCard::showVehicle(const std::optional<GarageVehicle> &shown)
{
    // The vehicle counts as another one when either side is empty or the ids differ. Re-showing
    // the same id, as after a save or a store refresh, keeps the problem labels, so refused typing
    // stays flagged.
    const bool other = !shown || !m_shown || shown->id != m_shown->id;
    m_shown = shown;
    if (other) {
        for (KVTextLabel *label : {m_mileageProblem, m_nicknameProblem, m_vinProblem, m_notesProblem, m_saveProblem})
            setProblem(label, QString());
    }
    // The draft must follow the vehicle before edited() is asked for the values to show.
    m_draft.follow(shown);
    m_title->setPlain(shown ? shown->title : QString());
    // The page link appears only for vehicles that carry a vehicleID.
    m_open->setVisible(shown && shown->vehicleID.has_value());
    m_remove->setEnabled(shown.has_value());

    const std::optional<GarageVehicle> edited = m_draft.edited(shown);
    m_nickname->setPlain(edited ? edited->nickname : QString());
    m_vin->setPlain(edited ? edited->vin : QString());
    m_engine->setPlain(edited ? edited->engine : QString());
    // What the user typed stays while it still reads as the number kept.
    const std::optional<qint64> miles = edited ? edited->mileage : std::nullopt;
    const GarageInput::Mileage typed = GarageInput::mileage(m_mileage->text());
    // The mileage text is rewritten only when no problem is shown and the typed text does not
    // parse to the kept number. If the field reads "12000" and the kept value becomes 15000, it is
    // rewritten to "15000"; a refused text is left as typed.
    if (m_mileageProblem->isHidden() && (!typed.ok() || typed.value != miles))
        m_mileage->setPlain(GarageRules::mileageField(miles));
    const QString notes = edited ? edited->notes : QString();
    // Skipping equal text avoids setPlainText, which would move the cursor and clear the editor's
    // undo history.
    if (m_notes->toPlainText() != notes) {
        m_updating = true;
        m_notes->setPlainText(notes);
        m_updating = false;
    }
    // These run last because both read the fields and labels just refreshed.
    checkVIN();
    syncSave();
}

void GarageCard::save()
{
    if (!m_draft.pending() || anyProblem())
        return;
    // The value is copied before drop() discards the draft, and showVehicle then shows it as the
    // stored vehicle.
    const GarageVehicle saved = *m_draft.value();
    if (GarageActions::save(saved, m_store)) {
        setProblem(m_saveProblem, QString());
        m_draft.drop();
        showVehicle(saved);
        KVAccessible::announce(m_save, GarageRules::changesSaved(GarageRules::displayName(saved)));
    } else {
        // The draft is kept on failure, so the same changes can be saved again. The store's error
        // is both shown and announced.
        setProblem(m_saveProblem, m_store.writeError());
        KVAccessible::announce(m_save, m_store.writeError());
    }
}

void GarageCard::remove()
{
    if (!m_shown)
        return;
    // The copy is taken before asking, so the question and the removal name the same vehicle even
    // if m_shown changes meanwhile.
    const GarageVehicle vehicle = *m_shown;
    // The counts let the question say how many service entries and codes go with the vehicle.
    const QString question = GarageRules::removeQuestion(vehicle.title, m_store.entries(vehicle.id).size(),
                                                         m_store.codes(vehicle.id).size());
    if (!GarageDialogs::confirmRemove(window(), question))
        return;
    GarageActions::remove(vehicle.id, m_store);
    // Clearing the selection and dropping the draft leaves nothing pending for a vehicle that no
    // longer exists.
    m_model.setSelectedGarage(std::nullopt);
    m_draft.drop();
}

QList<QWidget *> GarageCard::tabChain() const
{
    // The order follows the layout from top to bottom.
    return {m_open, m_remove, m_nickname, m_vin, m_engine, m_mileage, m_notes, m_save};
}

void GarageCard::openPage()
{
    // Does nothing without a shown vehicle that has a vehicleID; the model year is passed along
    // with it.
    if (m_shown && m_shown->vehicleID)
        m_model.openVehicle(*m_shown->vehicleID, m_shown->year);
}

QString GarageCard::mileageProblem() const
{
    return m_mileageProblem->isHidden() ? QString() : m_mileageProblem->text();
}

QString GarageCard::lengthProblem() const
{
    // Checked in layout order, so the first visible one of nickname, VIN and notes wins.
    for (const KVTextLabel *label : {m_nicknameProblem, m_vinProblem, m_notesProblem}) {
        if (!label->isHidden())
            return label->text();
    }
    return QString();
}

QString GarageCard::vinWarning() const
{
    return m_vinWarning->isHidden() ? QString() : m_vinWarning->text();
}

QString GarageCard::saveProblem() const
{
    return m_saveProblem->isHidden() ? QString() : m_saveProblem->text();
}
