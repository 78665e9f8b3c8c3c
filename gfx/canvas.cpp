// SPDX-License-Identifier: GPL-3.0-or-later
#include "gfx/canvas.h"

// Fills the whole image at construction, since QImage leaves new pixels uninitialised, and keeps
// the pen position that MoveTo and LineTo both update.
Canvas::Canvas() : img(kWidth, kHeight, QImage::Format_RGB32) { img.fill(qRgb(56, 52, 48)); }

void Canvas::Rectangle(int, int, int, int) {}
void Canvas::Ellipse(int, int, int, int) {}
void Canvas::MoveTo(int x, int y) { penx = x, peny = y; }
void Canvas::LineTo(int x, int y) { penx = x, peny = y; }
void Canvas::TextOut(int, int, const std::string&) {}
void Canvas::CopyRect(const QRect&, const QRect&) {}
