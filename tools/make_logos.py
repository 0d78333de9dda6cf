#!/usr/bin/python3
"""Draws the menu's logo pictures, one per language and theme, into assets/sprites: the title's letters
as outlines from the game's own bundled faces (so the picture needs no text support), filled with the
theme's ink in a soft gradient over a shadow in a tile colour.

Usage: tools/make_logos.py BUILD_DIR   (BUILD_DIR/streaming_assets/fonts holds the bundled faces)
Needs fontTools (Debian's fonttools package, as tools/setup.sh installs)."""
import sys
from pathlib import Path

from fontTools.pens.boundsPen import BoundsPen
from fontTools.pens.svgPathPen import SVGPathPen
from fontTools.pens.transformPen import TransformPen
from fontTools.ttLib import TTFont

WIDTH, HEIGHT = 680, 150
TITLES = {"en": ("latin_bold.ttf", "LUMATILE"), "zh": ("cjk.ttf", "光格合成")}
# Ink top, ink bottom, shadow: dark ink on the day background, light on the night one.
THEMES = {"day": ("#2E3050", "#181927", "#E7B62D"), "night": ("#FFFFFF", "#F3E6C4", "#4A78C9")}


def outline(font_file, text):
    font = TTFont(font_file)
    cmap = font.getBestCmap()
    glyphs = font.getGlyphSet()
    units = font["head"].unitsPerEm
    pen = SVGPathPen(glyphs)
    bounds = BoundsPen(glyphs)
    x = 0
    for ch in text:
        name = cmap[ord(ch)]
        # Font units have y up; the picture has y down.
        glyphs[name].draw(TransformPen(pen, (1, 0, 0, -1, x, 0)))
        glyphs[name].draw(TransformPen(bounds, (1, 0, 0, -1, x, 0)))
        x += glyphs[name].width + units * 0.02
    return pen.getCommands(), bounds.bounds


def logo(font_file, text, theme):
    path, (x0, y0, x1, y1) = outline(font_file, text)
    top, bottom, shadow = THEMES[theme]
    scale = min((WIDTH - 140) / (x1 - x0), (HEIGHT - 40) / (y1 - y0))
    tx = (WIDTH - (x1 - x0) * scale) / 2 - x0 * scale
    ty = (HEIGHT - (y1 - y0) * scale) / 2 - y0 * scale - 3
    place = f"matrix({scale:.5f} 0 0 {scale:.5f} {tx:.2f} {ty:.2f})"
    return f"""<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {WIDTH} {HEIGHT}">
<defs><linearGradient id="ink" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/></linearGradient></defs>
<g transform="translate(0 7)"><path transform="{place}" fill="{shadow}" fill-opacity="0.85" d="{path}"/></g>
<path transform="{place}" fill="url(#ink)" d="{path}"/>
</svg>
"""


def main():
    fonts = Path(sys.argv[1]) / "streaming_assets" / "fonts"
    out = Path(__file__).resolve().parent.parent / "assets" / "sprites"
    for lang, (face, text) in TITLES.items():
        for theme in THEMES:
            (out / f"logo_{lang}_{theme}.svg").write_text(logo(fonts / face, text, theme))


main()
