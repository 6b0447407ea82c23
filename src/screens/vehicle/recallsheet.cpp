/*
 * Builds the detail sheet for one recall campaign. The constructor sets up a vertical layout and
 * looks the campaign up in the model's data. It then fills the sheet either with the full recall
 * (title, facts, sections, covered vehicles, note, lookup button) or with a not-found line. Every
 * text shown is also recorded in m_texts in the order it was added, and texts() returns that list.
 * Both Close buttons call the dismiss callback.
 */
#include "recallsheet.h"

#include "app/appmodel.h"
#include "data/nhtsatext.h"
#include "data/vorel.h"
#include "kit/kvchromebutton.h"
#include "kit/kvscale.h"
#include "kit/kvtextlabel.h"
#include "look/fvpalette.h"
#include "look/fvscroll.h"
#include "look/gaugelabel.h"
#include "kit/kvopen.h"
#include "recallrules.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

RecallSheet::RecallSheet(const QString &campaign, AppModel &model, std::function<void()> dismiss, QWidget *parent)
    : QWidget(parent)
    , m_dismiss(std::move(dismiss))
{
    setObjectName(QStringLiteral("recallSheet"));
    auto *box = new QVBoxLayout(this);
    const int pad = KVScale::ipt(22);
    box->setContentsMargins(pad, pad, pad, pad);
    box->setSpacing(KVScale::ipt(10));
    const Vorel *data = model.data();
    // A missing data set and an unknown campaign both lead to the not-found sheet.
    const std::optional<Recall> recall = data ? data->recall(campaign) : std::nullopt;
    if (recall)
        buildRecall(*data, *recall);
    else
        buildNotFound(campaign);
}

// Adds a word-wrapped label to the given layout and records its text. It returns the label so
// callers can recolour it, and selectable adds mouse and keyboard selection.
KVTextLabel *RecallSheet::addText(QBoxLayout *box, const QString &text, double points, int weight, bool selectable)
{
    auto *label = new KVTextLabel(text, points, QFont::Weight(weight));
    label->setWordWrap(true);
    if (selectable)
        label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    box->addWidget(label);
    m_texts << text;
    return label;
}

KVChromeButton *RecallSheet::closeButton(KVChromeButton *button)
{
    button->setObjectName(QStringLiteral("close"));
    // m_dismiss may be an empty std::function; the check keeps a click from calling it.
    connect(button, &QAbstractButton::clicked, this, [this] {
        if (m_dismiss)
            m_dismiss();
    });
    return button;
}

void RecallSheet::buildNotFound(const QString &campaign)
{
    // The constructor installed a QVBoxLayout on this widget, which is what makes this cast valid;
    // both build methods depend on running after it.
    auto *box = static_cast<QVBoxLayout *>(layout());
    addText(box, RecallRules::notFound(campaign), 14);
    KVChromeButton *close = closeButton(new KVChromeButton(QStringLiteral("Close")));
    box->addWidget(close, 0, Qt::AlignLeft);
    box->addStretch(1);
    // Focus starts on Close, the sheet's only control.
    close->setFocus();
}

void RecallSheet::buildRecall(const Vorel &data, const Recall &recall)
{
    // m_found is set only on this path, so it tells a real recall apart from the not-found sheet.
    m_found = true;
    const QColor dim = FVPalette::current().dim;
    auto *box = static_cast<QVBoxLayout *>(layout());

    auto *title = new QHBoxLayout;
    auto *heading = new KVTextLabel(RecallRules::title(recall.campaign), 22, QFont::ExtraBold);
    heading->setTextInteractionFlags(Qt::TextSelectableByMouse);
    title->addWidget(heading, 0, Qt::AlignVCenter);
    title->addStretch(1);
    KVChromeButton *close = closeButton(new KVChromeButton(QStringLiteral("Close"), false, true));
    title->addWidget(close, 0, Qt::AlignVCenter);
    box->addLayout(title);
    // The heading is added without addText, so its text is recorded here; the section and
    // covered-vehicle names at the GaugeLabels are recorded the same way.
    m_texts << heading->text();
    addText(box, RecallRules::facts(recall), 12)->setColor(dim);
    // The sample flag is checked per campaign, and it decides both the amber sample line and the
    // wording of the note below.
    const bool sample = Provenance::of(&data).sample(Provenance::Kind::Recalls, recall.campaign);
    if (sample)
        addText(box, Provenance::sampleRecall(), 12, QFont::DemiBold)->setColor(FVPalette::amberText());

    auto *column = new QWidget;
    auto *inner = new QVBoxLayout(column);
    inner->setContentsMargins(0, 0, KVScale::ipt(8), 0);
    inner->setSpacing(KVScale::ipt(10));
    // The lambda captures inner by reference and is used only within this function. Each section
    // is a name label over a selectable body, with an em dash when the body is empty.
    const auto section = [&](const QString &name, const QString &body) {
        auto *block = new QVBoxLayout;
        block->setSpacing(KVScale::ipt(3));
        block->addWidget(new GaugeLabel(name));
        m_texts << name;
        addText(block, RecallRules::body(body), 13, QFont::Normal, true);
        inner->addLayout(block);
    };
    section(QStringLiteral("Components"), RecallRules::components(recall));
    section(QStringLiteral("Summary"), NHTSAText::sentenceCase(recall.summary));
    section(QStringLiteral("Consequence"), NHTSAText::sentenceCase(recall.consequence));
    section(QStringLiteral("Remedy"), NHTSAText::sentenceCase(recall.remedy));
    // Notes appears only when stored notes exist; the other four sections always show.
    if (RecallRules::showsNotes(recall))
        section(QStringLiteral("Notes"), NHTSAText::sentenceCase(recall.notes));

    const QList<RecallVehicle> covered = data.recallVehicles(recall.campaign);
    const QString coveredHeading = RecallRules::coveredHeading(covered.size());
    inner->addWidget(new GaugeLabel(coveredHeading));
    m_texts << coveredHeading;
    addText(inner, RecallRules::coveredText(covered), 12, QFont::Normal, true);
    addText(inner, RecallRules::note(sample), 11)->setColor(dim);
    auto *lookup = new KVChromeButton(RecallRules::lookupButton());
    lookup->setObjectName(QStringLiteral("lookup"));
    // The lambda captures the button so KVOpen::open gets it as the widget to open beside.
    connect(lookup, &QAbstractButton::clicked, this, [lookup] { KVOpen::open(RecallRules::lookupURL(), lookup); });
    inner->addWidget(lookup, 0, Qt::AlignLeft);
    // The column scrolls inside an FVScroll with stretch 1, so the details take the height left
    // under the title and facts.
    auto *scroll = new FVScroll(column);
    scroll->setPaneName(QStringLiteral("Recall details"));
    box->addWidget(scroll, 1);
    // Focus goes to the title row's Close button once the whole sheet is built.
    close->setFocus();
}

QStringList RecallSheet::texts() const
{
    return m_texts;
}
