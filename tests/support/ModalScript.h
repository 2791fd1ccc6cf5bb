#pragma once

#include <QApplication>
#include <QTimer>
#include <functional>

namespace fixture {

// Acts on the next modal window as soon as it is up, from inside its own event loop: the way a
// test answers the real dialogs and message boxes.
inline void whenModal(std::function<void(QWidget*)> act) {
    auto* timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            act(modal);
        }
    });
    timer->start();
}

}  // namespace fixture
