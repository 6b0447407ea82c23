/*
 * Builds the application's colours from the current theme at each call and derives text and chip
 * colours from them. current() copies eight theme values into a palette. readable() and
 * backdropText() hand a colour and a set of grounds to the theme's RGB::readable, which returns a
 * shade of that colour for text on those grounds. The signal colours are fixed values made on
 * first use. color() maps a seriousness level to one of them, and levelText() and chip() turn that
 * colour into text and fill for the current theme.
 */
#include "fvpalette.h"

#include "kit/kvrnthemes.h"

FVPalette FVPalette::current()
{
    const KVRNTheme t = KVRNThemes::current();
    return FVPalette{t.bg.color(),         t.panelTop.color(),  t.panelBottom.color(),    t.text.color(),
                     t.dimText().color(),  t.accent.color(),    t.onAccent().color(),     t.focusRing().color()};
}

QColor FVPalette::readable(const QColor &c) const
{
    using RGB = KVRNTheme::RGB;
    return RGB::readable(RGB::fromColor(c), {RGB::fromColor(panelTop), RGB::fromColor(panelBottom), RGB::fromColor(bg)})
        .color();
}

QColor FVPalette::backdropText(const QColor &c) const
{
    using RGB = KVRNTheme::RGB;
    // The backdrop lit by the accent is added as a fourth ground, so the shade must also read
    // there.
    const RGB lit = KVRNTheme::lit(RGB::fromColor(bg), RGB::fromColor(accent));
    return RGB::readable(RGB::fromColor(c),
                         {RGB::fromColor(panelTop), RGB::fromColor(panelBottom), RGB::fromColor(bg), lit})
        .color();
}

QColor FVPalette::green()
{
    static const QColor c = QColor::fromRgbF(0.12f, 0.55f, 0.30f);
    return c;
}

QColor FVPalette::amber()
{
    static const QColor c = QColor::fromRgbF(0.80f, 0.47f, 0.0f);
    return c;
}

QColor FVPalette::amberText()
{
    using RGB = KVRNTheme::RGB;
    const KVRNTheme t = KVRNThemes::current();
    // The plain readable shade is tried first; the warm variant below is used only when this one
    // comes out too pale.
    const RGB shade = RGB::readable(RGB::fromColor(amber()), t.grounds());
    // Mixed far toward white, amber reads as plain white: a warm light keeps
    // it a warning.
    if (shade.color().hsvSaturationF() >= 0.45f)
        return shade.color();
    return RGB::readable(RGB::fromColor(amber()), t.grounds(), 4.5, RGB(1, 0.97, 0.72)).color();
}

QColor FVPalette::red()
{
    static const QColor c = QColor::fromRgbF(0.78f, 0.13f, 0.12f);
    return c;
}

QColor FVPalette::draft()
{
    static const QColor c = QColor::fromRgbF(0.55f, 0.33f, 0.0f);
    return c;
}

QColor FVPalette::color(Seriousness level)
{
    switch (level.level()) {
    case Seriousness::Drive: return green();
    case Seriousness::Soon: return amber();
    // Stop breaks out to the red below, so any value outside the three cases also gets red.
    case Seriousness::Stop: break;
    }
    return red();
}

QColor FVPalette::levelText(Seriousness level)
{
    return level.level() == Seriousness::Soon ? amberText() : current().readable(color(level));
}

FVPalette::Chip FVPalette::chip(const QColor &c, double top, double bottom)
{
    using RGB = KVRNTheme::RGB;
    const KVRNTheme t = KVRNThemes::current();
    // rgb() ignores alpha, so the accent at any opacity still takes the accent fill and its text
    // colour.
    if (c.rgb() == t.accent.color().rgb()) {
        const QList<QColor> fill = t.accentFill(top, bottom);
        // value() gives an invalid QColor for any entry the list lacks.
        return {fill.value(0), fill.value(1), t.onAccent().color()};
    }
    // The shade is darkened against the fill grounds until white text reads on it; the two
    // opacities are then set on copies of it.
    const QColor shade =
        KVRNTheme::darkenedFill(RGB::fromColor(c), RGB(1, 1, 1), t.fillGrounds(), {top, bottom}).color();
    QColor a = shade;
    QColor b = shade;
    a.setAlphaF(float(top));
    b.setAlphaF(float(bottom));
    return {a, b, QColor(Qt::white)};
}
