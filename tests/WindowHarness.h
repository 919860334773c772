// Helpers for driving the real main window under the offscreen platform.
#pragma once

#include "FakeForm.h"
#include "frmHorse.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <type_traits>

namespace harness {

// Waits until a modal window of type T is on top and hands it to `inspect`,
// which closes it. Runs inside the modal's own event loop.
template <class T = QWidget>
void whenModalOpens(std::type_identity_t<std::function<void(T*)>> inspect)
{
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, inspect] {
        if (T* modal = qobject_cast<T*>(QApplication::activeModalWidget())) {
            poll->stop();
            poll->deleteLater();
            inspect(modal);
        }
    });
    poll->start(5);
}

// The real window with recorded cues (or the real player) and a draw the test
// chooses.
struct Window {
    std::shared_ptr<std::vector<std::string>> cues = std::make_shared<std::vector<std::string>>();
    fake::FixedRandom* fixed = nullptr;
    std::unique_ptr<cantrello::frmHorse> form;

    struct Options {
        bool show = true;
        bool realSound = false;
        std::string appPath;
        bool fixedDraw = true;
    };
    static Options hidden()
    {
        Options o;
        o.show = false;
        return o;
    }
    // shown, with the real cue player reading cues from `folder`
    static Options realSoundFrom(const std::string& folder)
    {
        Options o;
        o.realSound = true;
        o.appPath = folder;
        return o;
    }
    Window() : Window(Options{}) {}
    explicit Window(const Options& o)
    {
        cantrello::FormServices s;
        if (!o.realSound)
            s.playWav = [rec = cues](const std::string& path) { rec->push_back(path); };
        s.appPath = o.appPath;
        if (o.fixedDraw) {
            auto r = std::make_unique<fake::FixedRandom>(std::vector<double>{0.5});
            fixed = r.get();
            s.random = std::move(r);
        }
        form = std::make_unique<cantrello::frmHorse>(std::move(s));
        if (o.show) {
            form->show();
            QApplication::setActiveWindow(form.get());
            QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        }
    }
    void drawNext(const cantrello::Places& order)
    {
        fixed->values = fake::valuesFor(order);
        fixed->at = 0;
    }
    // Narrows the window so that races finish after a few ticks.
    void shortTrack()
    {
        form->resize(80, form->height());
        QTRY_VERIFY(form->client()->width() <= 80);
    }
    bool racing() const { return form->racing(); }
};

} // namespace harness
