// The toolkit's own texts (a field's right-click menu, the print dialog,
// the buttons of a box) in Spanish, like every text of the program, whatever
// the desktop's language: a pupil sees one language in the whole window.
#pragma once

class QCoreApplication;

namespace trumbel {

// Installs the toolkit's Spanish translations into `application`, which
// owns them. Without the translations installed the toolkit's texts stay
// in English; returns whether they were found.
bool UseSpanishToolkitTexts(QCoreApplication& application);

} // namespace trumbel
