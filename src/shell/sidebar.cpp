/*
 * A left sidebar holding a mark (gauge logo and three name lines), one row per sidebar screen, the
 * data credit and a maker link, all inside a scroll area except in snapshot mode. A ModelObserver
 * calls refresh() when the screen, current vehicle or data changes; refresh updates each row's
 * selected and available state and the credit text, and moves the roving Tab stop. The width
 * follows the top-level window through an event filter that showEvent installs, and applyMetrics
 * reapplies scaled spacing whenever the scale changes. paintEvent draws the background gradient
 * and a right edge line.
 */
#include "sidebar.h"

#include "app/appmodel.h"
#include "app/modelobserver.h"
#include "data/provenance.h"
#include "kit/kvlinklabel.h"
#include "kit/kvscale.h"
#include "kit/kvscrollarea.h"
#include "kit/kvscalewatch.h"
#include "kit/kvshape.h"
#include "kit/kvtextlabel.h"
#include "look/fvfont.h"
#include "look/fvrender.h"
#include "platform/fvinfo.h"
#include "look/fvpalette.h"
#include "look/gaugelogo.h"
#include "look/rovingfocus.h"
#include "sidebarrow.h"

#include <QHBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// Sizes in points, turned into pixels through KVScale::ipt when applied.
constexpr double kPadding = 14;
constexpr double kSpacing = 6;
constexpr double kLogo = 46;
// Below this sidebar width in points the three name lines are hidden.
constexpr double kNamesWidth = 190;
} // namespace

// The observer is made in the initializer list but only refreshes at the end of the body, after
// m_rows and m_credit exist, since refresh() indexes both.
Sidebar::Sidebar(AppModel &m, QWidget *parent)
    : QWidget(parent)
    , m_model(m)
    , m_column(new QVBoxLayout)
    , m_mark(new QWidget(this))
    , m_observer(new ModelObserver(this, [this] { refresh(); }))
{
    // Horizontally fixed because applyWidth sets the width explicitly.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    // The column scrolls within itself where the window is too short for it
    // (flat while snapshots are drawn).
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *body = new QWidget;
    body->setLayout(m_column);
    if (FVRender::snapshotMode) {
        outer->addWidget(body);
    } else {
        QScrollArea *scroll = KVScrollArea::plain(this);
        scroll->setObjectName(QStringLiteral("sidebarScroll"));
        scroll->setWidget(body);
        // The body does not fill its own background, so what paintEvent draws behind it shows.
        body->setAutoFillBackground(false);
        outer->addWidget(scroll);
    }
    const FVPalette palette = FVPalette::current();
    auto label = [](QWidget *parent, const QString &text, double points, QFont::Weight weight,
                    const QColor &color = QColor()) {
        auto *l = new KVTextLabel(text, points, weight, parent);
        l->setColor(color);
        return l;
    };

    // The mark: the gauge and the three-line product name.
    auto *markRow = new QHBoxLayout(m_mark);
    markRow->setContentsMargins(0, 0, 0, 0);
    markRow->addWidget(new GaugeLogo(kLogo, 0.68, m_mark), 0, Qt::AlignVCenter);
    auto *names = new QVBoxLayout;
    names->setSpacing(0);
    KVTextLabel *brand = label(m_mark, QStringLiteral("KVRN"), 12, QFont::Black, palette.backdropText(palette.accent));
    brand->setTracking(3.0);
    // m_names holds the brand and both name lines so applyWidth can hide them together.
    m_names = {brand, label(m_mark, QStringLiteral("Fenwhistle"), 15, QFont::ExtraBold),
               label(m_mark, QStringLiteral("Vorel"), 15, QFont::ExtraBold)};
    for (QWidget *name : std::as_const(m_names))
        names->addWidget(name);
    markRow->addLayout(names);
    markRow->addStretch(1);
    m_column->addWidget(m_mark);

    // Rows are appended in Screen::sidebar() order, so m_rows[i] belongs to sidebar screen i;
    // row() and refresh() rely on this.
    for (Screen screen : Screen::sidebar()) {
        auto *row = new SidebarRow(screen.icon(), screen.title(), this);
        row->setObjectName(screen.id());
        connect(row, &QAbstractButton::clicked, this, [this, screen] { m_model.setScreen(screen); });
        m_column->addWidget(row);
        m_rows.append(row);
    }
    m_column->addStretch(1);
    // The rows are one Tab stop (the current screen's), with Up and Down.
    m_focus = new RovingFocus(this);
    QList<QWidget *> rows;
    for (SidebarRow *row : std::as_const(m_rows))
        rows << row;
    // RovingFocus gets the rows in the same order, which Up and Down follow.
    m_focus->setItems(rows);

    // Initial credit; refresh() replaces it whenever the data changes.
    m_credit = label(this, Provenance::of(m_model.data()).dataCredit(), 10, QFont::Normal, palette.dim);
    m_credit->setWordWrap(true);
    m_column->addWidget(m_credit);
    auto *maker = new KVLinkLabel(FVInfo::creditLine(), FVInfo::website(), this);
    maker->setElided(true); // a narrow sidebar at a large zoom
    m_makerLink = maker;
    m_column->addWidget(maker, 0, Qt::AlignLeft);

    m_observer->watchModel(m_model, {AppModel::Field::Screen, AppModel::Field::CurrentVehicle, AppModel::Field::Data});
    applyMetrics();
    m_observer->refreshNow();
    // A scale change alters both the width in pixels and the spacing, so all metrics are
    // reapplied.
    KVScaleWatch::follow(this, [this] { applyMetrics(); });
}

double Sidebar::widthFor(double windowWidth)
{
    // Window width in points minus the content's minimum, held between narrowest and fullWidth: a
    // wide window gives fullWidth and a cramped one narrowest. std::clamp needs narrowest no
    // greater than fullWidth.
    return std::clamp(windowWidth - contentMinimum, narrowest, fullWidth);
}

void Sidebar::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The width follows the top-level window's, not the content's, which a
    // scroll area may widen to the content's own minimum.
    if (m_window != window()) {
        if (m_window)
            m_window->removeEventFilter(this);
        m_window = window();
        m_window->installEventFilter(this);
    }
    applyWidth();
}

bool Sidebar::eventFilter(QObject *watched, QEvent *event)
{
    // Only resizes of the tracked window matter; events pass on unchanged.
    if (watched == m_window && event->type() == QEvent::Resize)
        applyWidth();
    return QWidget::eventFilter(watched, event);
}

void Sidebar::applyWidth()
{
    const int pixels = m_window ? m_window->width() : 0;
    // Pixels become points by dividing by the scale factor: at factor 2, a 1600-pixel window is
    // 800 points. With no window width yet, fullWidth is used.
    const double width = pixels > 0 ? widthFor(pixels / KVScale::factor()) : fullWidth;
    setFixedWidth(KVScale::ipt(width));
    // A narrow column keeps the gauge of the mark only.
    for (QWidget *name : std::as_const(m_names))
        name->setVisible(width >= kNamesWidth);
}

SidebarRow *Sidebar::row(Screen screen) const
{
    // A screen outside the sidebar gives -1 and so nullptr; value() also yields nullptr for an
    // index past the rows.
    const qsizetype i = Screen::sidebar().indexOf(screen);
    return i >= 0 ? m_rows.value(i) : nullptr;
}

bool Sidebar::isSelected(Screen row, Screen current)
{
    // The Home row stays highlighted while the Search screen is shown.
    return row == current || (row == Screen::Home && current == Screen::Search);
}

bool Sidebar::isAvailable(Screen row, bool hasCurrentVehicle)
{
    // Only the Vehicle row depends on a current vehicle; every other row is always available.
    return row != Screen::Vehicle || hasCurrentVehicle;
}

void Sidebar::refresh()
{
    const QList<Screen> &screens = Screen::sidebar();
    const bool hasVehicle = m_model.currentVehicle().has_value();
    m_credit->setPlain(Provenance::of(m_model.data()).dataCredit());
    for (qsizetype i = 0; i < screens.size(); ++i) {
        m_rows[i]->setSelected(isSelected(screens[i], m_model.screen()));
        m_rows[i]->setAvailable(isAvailable(screens[i], hasVehicle));
    }
    // Read before the loop moves anything, so it reflects where the focus was.
    const bool focusInside = std::any_of(m_rows.cbegin(), m_rows.cend(), [](SidebarRow *r) { return r->hasFocus(); });
    // Another screen (a shortcut, a menu) takes the focus ring along when it is
    // on the rows; otherwise the rows' own arrow-key focus stays where it is.
    const bool screenChanged = m_selectedFor && *m_selectedFor != m_model.screen();
    // Unset before the first refresh, so the first call never counts as a screen change.
    m_selectedFor = m_model.screen();
    for (SidebarRow *r : std::as_const(m_rows)) {
        if (!r->selected())
            continue;
        if (!focusInside) {
            // Only the roving Tab stop moves; the keyboard focus stays outside the rows.
            m_focus->setCurrent(r);
        } else if (screenChanged && !r->hasFocus()) {
            // The focus moves only when both the screen changed and it sits on some other row.
            m_focus->setCurrent(r);
            r->setFocus(Qt::OtherFocusReason);
        }
    }
}

void Sidebar::applyMetrics()
{
    // Width first, since it depends on the scale factor too.
    applyWidth();
    const int pad = KVScale::ipt(kPadding);
    m_column->setContentsMargins(pad, pad, pad, pad);
    m_column->setSpacing(KVScale::ipt(kSpacing));
    // Relies on m_mark's layout being the QHBoxLayout made in the constructor.
    auto *markRow = static_cast<QHBoxLayout *>(m_mark->layout());
    markRow->setSpacing(KVScale::ipt(10));
    m_mark->setContentsMargins(0, KVScale::ipt(6), 0, KVScale::ipt(14));
    m_makerLink->setFont(FVFont::font(10.5, QFont::DemiBold));
}

void Sidebar::paintEvent(QPaintEvent *)
{
    using namespace KVShape;
    QPainter p(this);
    const QRectF r(rect());
    // Top to bottom, from faint white to 35% black, under everything the sidebar holds.
    p.fillRect(r, vertical(r, {white(1, 0.07), QColor::fromRgbF(0, 0, 0, 0.35f)}));
    const double line = KVScale::pt(1);
    // A one-point strip along the right side, graded from lighter to darker.
    const QRectF edge(r.right() - line, r.top(), line, r.height());
    p.fillRect(edge, vertical(edge, {white(1, 0.35), QColor::fromRgbF(0, 0, 0, 0.6f)}));
}
