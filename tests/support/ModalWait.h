#pragma once

#include <QApplication>
#include <QTimer>
#include <functional>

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

}  // namespace fixture
