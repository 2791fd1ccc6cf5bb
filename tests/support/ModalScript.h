#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <string>

#include "ModalWait.h"

namespace fixture {

// Types the path into a real file dialog and accepts it; `proposed` receives the name it offered.
inline void answerFileDialog(const QString& path, std::string* proposed = nullptr,
                             std::function<void()> next = {}) {
    whenModal([=](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
        if (proposed) {
            *proposed = edit->text().toStdString();
        }
        edit->setText(path);
        if (next) {
            next();
        }
        QTest::keyClick(edit, Qt::Key_Return);
    });
}

}  // namespace fixture
