#pragma once

#include <QTranslator>
#include <memory>
#include <string_view>

namespace ui {

enum class InterfaceLanguage { japanese, english };

// The locale variables as the C library weighs them: LANGUAGE's first entry, then LC_ALL,
// LC_MESSAGES and LANG; unset ones are empty.
struct LocaleVariables {
    std::string_view language, lcAll, lcMessages, lang;
};

// English when the user's language is English, Japanese otherwise, the C locale included: the
// programs' own texts are Japanese, and so is everyone who reads them without choosing English.
InterfaceLanguage interfaceLanguageOf(const LocaleVariables& variables);
InterfaceLanguage interfaceLanguage();

// Qt's own texts (dialog buttons, the file dialog) in Japanese for a Japanese interface, from the
// translations Debian ships in qt6-translations-l10n; nothing for English, or where they are not
// installed. The caller installs the translator on the application and keeps it.
std::unique_ptr<QTranslator> qtTranslationsFor(InterfaceLanguage language);

}  // namespace ui
