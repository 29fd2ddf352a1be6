// The animation over the board: a see-through layer above the monsters and the zones, under the
// selection marker, that paints the frames of an action's timeline, and the player that runs
// them on a clock.
//
// While an action plays, the monsters it animates are left out of the board's monster layer
// (BoardView::HiddenCells) and drawn here; a castle that shakes is left out of the castle
// layer. Each frame repaints only the rectangles where something was or is drawn; between
// animations the layer stays shown and draws nothing.
#pragma once

#include "anim/timeline.h"
#include "view/owner_marks.h"

#include <QElapsedTimer>
#include <QImage>
#include <QObject>
#include <QRegion>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct BoardView;
struct WorldType;

// The time an animation runs on: milliseconds since Start, and a tick for each frame.
class FrameClock : public QObject
{
    Q_OBJECT
  public:
    virtual void Start() = 0;
    virtual void Stop() = 0;
    virtual int Elapsed() const = 0;
    virtual bool Running() const = 0;

  signals:
    void Tick();
};

// The screen's time: one precise timer every 16 ms, the time read from a monotonic clock.
class RealClock : public FrameClock
{
    Q_OBJECT
  public:
    RealClock();
    void Start() override;
    void Stop() override;
    int Elapsed() const override;
    bool Running() const override { return timer_.isActive(); }

  private:
    QTimer timer_;
    QElapsedTimer elapsed_;
};

// A clock the tests move by hand: Advance ticks once at the new time.
class ManualClock : public FrameClock
{
    Q_OBJECT
  public:
    void Start() override;
    void Stop() override { running_ = false; }
    int Elapsed() const override { return now_; }
    bool Running() const override { return running_; }
    void Advance(int ms);
    int Starts = 0; // how many times an animation started it

  private:
    int now_ = 0;
    bool running_ = false;
};

class AnimationLayer : public QWidget
{
    Q_OBJECT
  public:
    // Over the board of `board`, a child of the window that holds its layers.
    AnimationLayer(QWidget* window, BoardView& board);

    // Lays the layer over the board as it is now, with a margin of a cell for lunges and
    // numbers, and shows it under the selection marker.
    void Place();
    // Paints this frame from now on; only what changed is repainted.
    void ShowFrame(const Frame& frame, const std::string castles[2]);
    // Shows nothing.
    void Clear();
    // Whether anything of an animation is drawn.
    bool Drawing() const { return !drawn_.empty(); }
    // What the last frame asked to repaint, in the layer's coordinates.
    QRegion LastRepaint() const { return lastRepaint_; }
    const Frame& Current() const { return frame_; }
    // Where a board cell's top left lies in the layer (cells may be fractional).
    QPointF CellOrigin(double x, double y) const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    // The monster of the side on a cell, at the screen's resolution (and its white silhouette).
    const std::pair<QImage, QImage>& Sprite(int player, const std::string& name);
    QImage Castle(const std::string& name);
    // A rising number, drawn once for each text and colour at the screen's resolution.
    const QImage& Label(const LabelFrame& label);
    std::vector<QRect> RectsOf(const Frame& frame) const;

    BoardView& board_;
    Frame frame_;
    std::string castles_[2];
    std::vector<QRect> drawn_;
    QRegion lastRepaint_;
    OwnerLook owners_[2];
    QSize spriteCell_;
    qreal spriteRatio_ = 0;
    std::map<std::pair<int, std::string>, std::pair<QImage, QImage>> sprites_;
    std::map<std::string, QImage> castleCache_;
    QSize labelCell_;
    qreal labelRatio_ = 0;
    std::map<std::pair<std::string, bool>, QImage> labels_;
};

// Plays one action's timeline at a time: the frames on the clock, then `landed` when its blows
// land (at once when it has none) and `finished` at its end. A press or a key anywhere in the
// window during an animation finishes it first, in the same event. A timeline with nothing to
// show starts no clock: both run at once.
class Animator : public QObject
{
    Q_OBJECT
  public:
    Animator(AnimationLayer& layer, std::unique_ptr<FrameClock> clock);
    ~Animator() override;

    void Play(Timeline timeline, const std::string castles[2], std::function<void()> landed,
              std::function<void()> finished);
    // Shows the end of the running animation at once: its landing and its end run now.
    void Finish();
    bool Running() const { return running_; }
    FrameClock& Clock() { return *clock_; }
    void SetClock(std::unique_ptr<FrameClock> clock);
    const Timeline& Playing() const { return timeline_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Step();
    void Land();

    AnimationLayer& layer_;
    std::unique_ptr<FrameClock> clock_;
    Timeline timeline_;
    std::string castles_[2];
    std::function<void()> landed_;
    std::function<void()> finished_;
    bool running_ = false;
    bool filtering_ = false;
};
