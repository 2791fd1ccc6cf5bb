#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>

namespace fixture {

// Acts on the first modal window of type T that comes up, from inside its own event loop: the
// way a test answers the real dialogs and message boxes.
template <typename T>
void whenShown(std::function<void(T*)> act) {
    auto* timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        if (auto* modal = qobject_cast<T*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            act(modal);
        }
    });
    timer->start();
}

// The same for whatever modal window comes up next.
inline void whenModal(std::function<void(QWidget*)> act) {
    whenShown<QWidget>(std::move(act));
}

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
