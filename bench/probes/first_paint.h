// For the start-up probes: when the window has painted for the first time, say so on standard
// output with the resident memory of the process and the window's controls (all, and hidden),
// then end the process at once.
#pragma once

#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

inline long ResidentKilobytes()
{
    std::ifstream status("/proc/self/status");
    std::string key;
    long value = 0;
    while (status >> key)
        if (key == "VmRSS:" && status >> value)
            return value;
    return -1;
}

class FirstPaint : public QObject
{
  public:
    explicit FirstPaint(QWidget& window) : window_(window) { window.installEventFilter(this); }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !painted_) {
            painted_ = true;
            // The paint of the whole window finishes before the next queued event.
            QTimer::singleShot(0, [this] { Report(); });
        }
        return false;
    }

  private:
    void Report()
    {
        const long resident = ResidentKilobytes();
        // QM_PROBE_SMAPS=FILE keeps the process's memory map with what each mapping holds.
        if (const char* dump = std::getenv("QM_PROBE_SMAPS")) {
            std::ifstream in("/proc/self/smaps");
            std::ofstream out(dump);
            out << in.rdbuf();
        }
        int controls = 0;
        int hidden = 0;
        for (const QWidget* control : window_.findChildren<QWidget*>()) {
            ++controls;
            hidden += control->isHidden();
        }
        std::printf("painted %ld %d %d\n", resident, controls, hidden);
        std::fflush(stdout);
        std::_Exit(0);
    }

    QWidget& window_;
    bool painted_ = false;
};
