// Texts between the project's own code and Qt's QString. The program's
// words are UTF-8; the fields' texts cross through the one toolkit-free
// boundary (text_boundary.h), so a separator such as the no-break space
// reaches the screen, the printer and the screen reader as itself.
#pragma once

#include <QString>

#include <string>
#include <string_view>

#include "form/model/text_boundary.h"

namespace trumbel {

inline QString QStringFromUtf8(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// One QChar a byte, so positions in the field's text and in the QString
// are the same.
inline QString QStringFromFieldText(std::string_view fieldText) {
    return QStringFromUtf8(Utf8FromFieldText(fieldText));
}

// One byte a character; see FieldTextFromUtf8.
inline std::string FieldTextFromQString(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return FieldTextFromUtf8(
        std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

} // namespace trumbel
