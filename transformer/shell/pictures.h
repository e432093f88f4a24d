// SPDX-License-Identifier: MIT
// Pictures the program draws itself: the faces of the form's buttons, the
// picture beside the Output group, the About box's banner and the window
// icon. Only their sizes and roles are fixed; the drawings are ours.
#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>

class QPainter;
class QRect;

namespace tesserant::shell {

enum class ButtonFace;

enum class FaceState { Up, Down, Focused, Disabled };

// One 80 x 40 face of a form button, caption included.
void drawButtonFace(QPainter& painter, const QRect& rect, ButtonFace face, const QString& caption,
                    FaceState state);

// The 80 x 100 picture drawn below the Output group's right corner, naming
// the datums of the form's two sides ("GDA94" or "GDA2020"), drawn for a
// device pixel ratio (the form's enlargement included).
QPixmap formPicture(const QString& gdaName, double pixelRatio);

// The About box banner, 204 x 46.
QPixmap aboutBanner();

// The window icon, 32 x 32.
QIcon programIcon();
// The same icon drawn at any size (the installed PNG icons), and as SVG.
QImage programIconImage(int size);
QString programIconSvg();

}  // namespace tesserant::shell
