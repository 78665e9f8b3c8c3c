// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QByteArray>
#include <QImage>

// Reads an X window dump (what xwd writes) of a true-colour screen into an
// RGB32 image; a null image for anything it cannot read.
QImage ReadXwd(const QByteArray& bytes);
