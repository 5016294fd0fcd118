// How the main window describes itself to assistive technology: a frame
// named by its title; labels as static text (the shortfall warning as an
// alert) with the caption as their text; pictures with short names and
// descriptions; the decorative shadow copies of labels left out.
#pragma once

#include <QString>

namespace trumbel {

class LabelView;

// Makes the window's controls describe themselves as above (the currency
// fields included). Once per program; further calls do nothing.
void InstallWindowAccessibility();

// Reports the change of a label's caption from `before` as a change of its
// text, so a screen reader following the label hears the new one.
void AnnounceCaptionChange(LabelView* label, const QString& before);

} // namespace trumbel
