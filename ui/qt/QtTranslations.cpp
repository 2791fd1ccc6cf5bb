/*
 * Picks the interface language from the locale variables and installs its translators for as long
 * as an InterfaceTranslations object lives. The first variable that is not empty decides alone.
 * English also connects wording to Qt's translation; Japanese does not, as the source texts are
 * Japanese already.
 */
#include "ui/qt/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <cstdlib>

#include "wording/Translation.h"

namespace ui {

namespace {

// The view points into the environment, so it has to be used before the variable is changed.
std::string_view variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

InterfaceLanguage interfaceLanguageOf(const LocaleVariables& variables) {
    // "en_GB:ja" gives "en_GB", from which the code below becomes "en". An empty first entry, as
    // in ":en", leaves the choice to LC_ALL.
    std::string_view chosen = variables.language.substr(0, variables.language.find(':'));
    for (std::string_view next : {variables.lcAll, variables.lcMessages, variables.lang}) {
        if (!chosen.empty()) {
            break;
        }
        chosen = next;
    }
    // "en", "en_GB.UTF-8", "en@shaw": the language is what comes before "_", "." or "@".
    const std::string_view code = chosen.substr(0, chosen.find_first_of("_.@"));
    // "C.UTF-8" is cut to "C" and so means Japanese, as does an empty choice.
    return code == "en" ? InterfaceLanguage::english : InterfaceLanguage::japanese;
}

InterfaceLanguage interfaceLanguage() {
    return interfaceLanguageOf(
        {variable("LANGUAGE"), variable("LC_ALL"), variable("LC_MESSAGES"), variable("LANG")});
}

InterfaceTranslations::InterfaceTranslations(InterfaceLanguage language) {
    auto load = [this](const QLocale& locale, const QString& name, const QString& folder) {
        auto translator = std::make_unique<QTranslator>();
        // A failed load is not fatal: the texts stay in their source language and complete() tells
        // of it.
        if (!translator->load(locale, name, "_", folder)) {
            complete_ = false;
            return;
        }
        // Qt keeps only the pointer, so installed_ has to own the translator while it is in use.
        QCoreApplication::installTranslator(translator.get());
        installed_.push_back(std::move(translator));
    };
    if (language == InterfaceLanguage::japanese) {
        load(QLocale(QLocale::Japanese), "qtbase",
             QLibraryInfo::path(QLibraryInfo::TranslationsPath));
        return;
    }
    load(QLocale(QLocale::English), "tolmar", ":/translations");
    wording::install([](const char* context, const char* source) {
        return QCoreApplication::translate(context, source).toStdString();
    });
}

InterfaceTranslations::~InterfaceTranslations() {
    // The hook goes first, then the translators are removed from the application before installed_
    // frees them.
    wording::install(nullptr);
    for (const auto& translator : installed_) {
        QCoreApplication::removeTranslator(translator.get());
    }
}

}  // namespace ui
