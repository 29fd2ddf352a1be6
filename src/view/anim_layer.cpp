/*
 * Draws animations over the board: monster sprites with a white copy for flashes, gain and loss
 * numbers, painted cell effects and castles that shake. Animator samples its Timeline on each
 * clock tick (RealClock every 16 ms, ManualClock when a test calls Advance) into a Frame and hands
 * it to AnimationLayer::ShowFrame, which repaints only the rectangles drawn last time and those
 * drawn now. Play starts an animation; Finish stops the clock, clears the layer and runs the
 * landed callback, if it has not run yet, and then the finished one. Sprite, castle and label
 * pictures are cached per cell size and drawing ratio. Any press or key in the layer's window ends
 * the animation at once.
 */
#include "view/anim_layer.h"

#include "toolkit/device_pixels.h"
#include "toolkit/image_control.h"
#include "toolkit/picture_loader.h"
#include "view/board_view.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace
{

// Rises and falls once over the effect's time: how strongly it shows.
double Swell(double progress)
{
    // The progress is clamped to 0..1, so the result is 0 at the start and at the end and 1
    // halfway; progress 0.25 gives about 0.71.
    return std::sin(std::clamp(progress, 0.0, 1.0) * M_PI);
}

QColor WithAlpha(QColor colour, double alpha)
{
    // Clamped so that callers can pass products such as 0.2 * strength without checking their
    // range.
    colour.setAlphaF(float(std::clamp(alpha, 0.0, 1.0)));
    return colour;
}

// Tongues of flame that leap up and die down.
void PaintFire(QPainter& p, const QRectF& r, double f)
{
    const double strength = Swell(f);
    // Five tongues, centred at 0.15, 0.325, 0.5, 0.675 and 0.85 of the width; the 1.7 offset in
    // phase makes them flicker out of step.
    for (int i = 0; i < 5; ++i) {
        const double phase = f * 9 + i * 1.7;
        const double cx = r.left() + r.width() * (0.15 + 0.175 * i);
        // Between 0.35 and 0.75 of the cell height as the strength rises, times 0.5 to 1 by the
        // flicker; at f = 0.5 (strength 1) it lies between 0.375 and 0.75 of the height.
        const double height = r.height() * (0.35 + 0.4 * strength) * (0.75 + 0.25 * std::sin(phase));
        const double half = r.width() * 0.11;
        const double base = r.bottom() - r.height() * 0.05;
        QPainterPath tongue;
        tongue.moveTo(cx - half, base);
        tongue.cubicTo(cx - half, base - height * 0.5, cx + half * 0.3 * std::sin(phase), base - height * 0.8,
                       cx, base - height);
        tongue.cubicTo(cx + half * 0.2, base - height * 0.6, cx + half, base - height * 0.4, cx + half, base);
        tongue.closeSubpath();
        // Bright yellow at full strength at the base, dark red at a fifth of the strength at the
        // tip.
        QLinearGradient colour(cx, base, cx, base - height);
        colour.setColorAt(0, WithAlpha(QColor(255, 236, 120), strength));
        colour.setColorAt(0.45, WithAlpha(QColor(255, 140, 30), strength));
        colour.setColorAt(1, WithAlpha(QColor(200, 30, 10), 0.2 * strength));
        p.fillPath(tongue, colour);
    }
}

// A burst of light: a bright disc that widens, with rays.
void PaintLight(QPainter& p, const QRectF& r, double f)
{
    const double strength = Swell(f);
    const QPointF centre = r.center();
    // The disc widens from a quarter of the width at f = 0 to 0.6 at f = 1, while its strength
    // rises and falls.
    const double radius = r.width() * (0.25 + 0.35 * f);
    QRadialGradient glow(centre, radius);
    glow.setColorAt(0, WithAlpha(QColor(255, 255, 235), strength));
    glow.setColorAt(0.5, WithAlpha(QColor(255, 230, 120), 0.7 * strength));
    // Fully transparent at the rim, so the disc has no hard edge.
    glow.setColorAt(1, WithAlpha(QColor(255, 200, 60), 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(centre, radius, radius);
    p.setPen(QPen(WithAlpha(QColor(255, 245, 180), strength), std::max(1.0, r.width() / 20), Qt::SolidLine,
                  Qt::RoundCap));
    for (int i = 0; i < 8; ++i) {
        // Eight rays 45 degrees apart, turning by f radians over the effect; each runs from 0.6 to
        // 0.95 of the radius.
        const double angle = i * M_PI / 4 + f;
        const QPointF direction(std::cos(angle), std::sin(angle));
        p.drawLine(centre + direction * radius * 0.6, centre + direction * radius * 0.95);
    }
}

// Small crosses that rise and fade over a soft glow, in the colour of the effect.
void PaintMotes(QPainter& p, const QRectF& r, double f, const QColor& colour, bool round)
{
    const double strength = Swell(f);
    QRadialGradient glow(r.center(), r.width() * 0.55);
    glow.setColorAt(0, WithAlpha(colour, 0.45 * strength));
    glow.setColorAt(1, WithAlpha(colour, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    // The glow fills the cell and fades out 0.55 of the width from its centre.
    p.drawRect(r);
    const double arm = r.width() * 0.08;
    for (int i = 0; i < 4; ++i) {
        const double x = r.left() + r.width() * (0.2 + 0.2 * i);
        // Each mote climbs and wraps back to the bottom; mote 3 at f = 0.5 gives fmod(0.65 + 0.81,
        // 1) = 0.46, so it sits 0.468 of the height above the bottom.
        const double rise = std::fmod(f * 1.3 + i * 0.27, 1.0);
        const double y = r.bottom() - r.height() * (0.1 + 0.8 * rise);
        // It fades as it rises: at the top it keeps 0.4 of the strength.
        const QColor mote = WithAlpha(colour.lighter(140), strength * (1 - rise * 0.6));
        // Poison and Rising draw small rings; Healing draws crosses.
        if (round) {
            p.setPen(QPen(mote, std::max(1.0, arm / 2)));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QPointF(x, y), arm, arm);
        } else {
            p.setPen(QPen(mote, std::max(1.0, arm * 0.7), Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(x - arm, y), QPointF(x + arm, y));
            p.drawLine(QPointF(x, y - arm), QPointF(x, y + arm));
        }
    }
}

// A ring that widens (a boon) or closes in (a bane).
void PaintRing(QPainter& p, const QRectF& r, double f, const QColor& colour, bool widening)
{
    const double strength = Swell(f);
    // A widening ring grows from 0.15 to 0.55 of the width, a closing one shrinks from 0.55 to
    // 0.2; its height is 0.8 of its width.
    const double radius = r.width() * (widening ? 0.15 + 0.4 * f : 0.55 - 0.35 * f);
    p.setPen(QPen(WithAlpha(colour, strength), std::max(1.5, r.width() / 14)));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(r.center(), radius, radius * 0.8);
}

// A dome of pale blue over the cell.
void PaintShield(QPainter& p, const QRectF& r, double f)
{
    const double strength = Swell(f);
    QPainterPath dome;
    // The box reaches below the cell, so only its upper half is used: the arc runs from the left
    // through the top to the right, and its base lies about 0.85 of the way down the cell.
    const QRectF box = r.adjusted(r.width() * 0.08, r.height() * 0.1, -r.width() * 0.08, r.height() * 0.6);
    dome.moveTo(box.left(), r.bottom() - r.height() * 0.1);
    dome.arcTo(box, 180, -180);
    dome.closeSubpath();
    p.setPen(QPen(WithAlpha(QColor(170, 220, 255), strength), std::max(1.0, r.width() / 20)));
    p.setBrush(WithAlpha(QColor(120, 180, 255), 0.35 * strength));
    p.drawPath(dome);
}

// A wall of air that rises out of the ground (or sinks back into it): pale stones, course on course.
void PaintWall(QPainter& p, const QRectF& r, double f, bool rising)
{
    const double up = rising ? f : 1 - f;
    // up * (2 - up) rises fast and slows near the top: up = 0.5 gives 0.75 of the cell height. A
    // falling wall runs the same curve backwards.
    const double height = r.height() * (up * (2 - up));
    const QRectF wall(r.left() + r.width() * 0.08, r.bottom() - height, r.width() * 0.84, height);
    // A rising wall stays at 0.9 until f = 2/3 and then fades to 0.5 at the end; a falling wall
    // fades from 0.9 to 0.
    const double strength = rising ? std::min(1.0, 3 * (1 - f)) * 0.4 + 0.5 : 0.9 * (1 - f);
    p.setPen(Qt::NoPen);
    QLinearGradient body(wall.topLeft(), wall.bottomLeft());
    body.setColorAt(0, WithAlpha(QColor(225, 235, 245), strength));
    body.setColorAt(1, WithAlpha(QColor(150, 170, 195), strength));
    p.setBrush(body);
    p.drawRect(wall);
    p.setPen(QPen(WithAlpha(QColor(90, 105, 130), strength), std::max(1.0, r.width() / 40)));
    const double course = r.height() / 4;
    // Mortar lines every quarter of the cell height, drawn only below the wall's current top.
    for (int row = 1; row * course < height; ++row) {
        const double y = wall.bottom() - row * course;
        p.drawLine(QPointF(wall.left(), y), QPointF(wall.right(), y));
    }
}

// Each kind picks its painter and colour; Rising uses the poison rings in a darker violet.
void PaintEffect(QPainter& p, const QRectF& r, const EffectFrame& effect)
{
    const double f = effect.Progress;
    switch (effect.Kind) {
    case CellEffectKind::Fire:
        PaintFire(p, r, f);
        break;
    case CellEffectKind::Light:
        PaintLight(p, r, f);
        break;
    case CellEffectKind::Healing:
        PaintMotes(p, r, f, QColor(80, 220, 110), false);
        break;
    case CellEffectKind::Poison:
        PaintMotes(p, r, f, QColor(150, 90, 200), true);
        break;
    case CellEffectKind::Rising:
        PaintMotes(p, r, f, QColor(110, 70, 150), true);
        break;
    case CellEffectKind::Boon:
        PaintRing(p, r, f, QColor(255, 215, 90), true);
        break;
    case CellEffectKind::Bane:
        PaintRing(p, r, f, QColor(190, 40, 60), false);
        break;
    case CellEffectKind::Shield:
        PaintShield(p, r, f);
        break;
    case CellEffectKind::WallRising:
    case CellEffectKind::WallFalling:
        PaintWall(p, r, f, effect.Kind == CellEffectKind::WallRising);
        break;
    }
}

// The point snapped to the screen's device pixels, so that a picture drawn there stays sharp.
QPointF Snapped(QPointF point, qreal ratio)
{
    // DeviceCoordinate gives the coordinate in device pixels; dividing by the ratio brings it back
    // to the layout pixels the painter works in.
    return QPointF(DeviceCoordinate(point.x(), ratio) / ratio, DeviceCoordinate(point.y(), ratio) / ratio);
}

} // namespace

RealClock::RealClock()
{
    // About 60 frames a second. A late tick does not slow the animation, because each frame is
    // sampled at Elapsed.
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(16);
    connect(&timer_, &QTimer::timeout, this, &FrameClock::Tick);
}

void RealClock::Start()
{
    elapsed_.start();
    timer_.start();
}

void RealClock::Stop()
{
    timer_.stop();
}

int RealClock::Elapsed() const
{
    // 0 before the first Start.
    return elapsed_.isValid() ? int(elapsed_.elapsed()) : 0;
}

void ManualClock::Start()
{
    // Time restarts at 0 on each start; Starts counts the starts. Advance adds time in any case
    // but ticks only while running.
    now_ = 0;
    running_ = true;
    ++Starts;
}

void ManualClock::Advance(int ms)
{
    now_ += ms;
    if (running_)
        emit Tick();
}

AnimationLayer::AnimationLayer(QWidget* window, BoardView& board) : QWidget(window), board_(board)
{
    setObjectName(QStringLiteral("Layer_Animation"));
    // Clicks pass through to the board, and without a system background the parts the layer leaves
    // undrawn show the board.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    // Place shows it when the first animation starts.
    hide();
}

void AnimationLayer::Place()
{
    const BoardGeometry& g = *board_.Geometry;
    const QRect board(QPoint(g.StartX, g.StartY), g.LayerSize());
    // The board grown by one pitch on each side, so that shaking castles and labels that reach
    // past the edge are still drawn, and clipped to the window.
    const QRect place = board.adjusted(-g.PitchX(), -g.PitchY(), g.PitchX(), g.PitchY()) & parentWidget()->rect();
    // The layer stays shown between animations, drawing nothing: showing or hiding it, moving it
    // or changing its order would repaint the whole board under it.
    if (geometry() != place)
        setGeometry(place);
    if (board_.Select != nullptr) {
        const QObjectList& order = parentWidget()->children();
        // The parent's children order is the stacking order: the layer keeps its place directly
        // beneath board_.Select.
        if (order.indexOf(this) + 1 != order.indexOf(board_.Select))
            stackUnder(board_.Select);
    }
    // A style may give the sides another look, or the castles other pictures.
    if (!(owners_[0] == board_.Owners[0] && owners_[1] == board_.Owners[1])) {
        // The sprites carry their owners' stamps, so changed owners make all of them stale.
        owners_[0] = board_.Owners[0];
        owners_[1] = board_.Owners[1];
        sprites_.clear();
    }
    // Castles are read again for each animation, so a changed castle picture shows in the next
    // one.
    castleCache_.clear();
    if (isHidden())
        show();
}

QPointF AnimationLayer::CellOrigin(double x, double y) const
{
    const BoardGeometry& g = *board_.Geometry;
    // Cell coordinates, which may be fractional for a sprite on the move, into layer coordinates:
    // the layer begins one pitch before the board.
    return QPointF(g.StartX - this->x() + x * g.PitchX(), g.StartY - this->y() + y * g.PitchY());
}

const std::pair<QImage, QImage>& AnimationLayer::Sprite(int player, const std::string& name)
{
    const BoardGeometry& g = *board_.Geometry;
    const QSize cell(g.SizeX, g.SizeY);
    const qreal ratio = DrawingRatio(*this);
    // A new cell size or ratio makes every cached sprite and castle stale, since both are scaled
    // to them.
    if (cell != spriteCell_ || ratio != spriteRatio_) {
        sprites_.clear();
        castleCache_.clear();
        spriteCell_ = cell;
        spriteRatio_ = ratio;
    }
    const auto key = std::make_pair(player, name);
    auto found = sprites_.find(key);
    if (found != sprites_.end())
        return found->second;
    // Painted in device pixels; the ratio is set only after painting, so the painters work in
    // device pixels and the result shows at the cell's layout size.
    const QSize size = DeviceSize(cell, ratio);
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    {
        QPainter p(&picture);
        const OwnerStamps stamps = MakeOwnerStamps(board_.Owners[player % PlayerCount], cell, ratio);
        // A picture that cannot be read leaves the monster out of the animation, not the game.
        QImage monster;
        try {
            monster = LoadPicture(*board_.BaseDirectory + "pic\\mon\\" + name + ".bmp", Keying::Keyed, ratio);
        } catch (...) {
        }
        // Under-stamp, monster, over-stamp, each scaled to the whole cell; a null layer is
        // skipped, so a missing monster still leaves the stamps.
        for (const QImage& layer : {stamps.Under, monster, stamps.Over})
            if (!layer.isNull())
                p.drawImage(QPoint(0, 0), ScaledPicture(layer, size));
    }
    QImage white = picture;
    {
        QPainter p(&white);
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        // SourceIn keeps the sprite's alpha and replaces its colours: a warm white silhouette for
        // the hit flash.
        p.fillRect(white.rect(), QColor(255, 250, 225));
    }
    picture.setDevicePixelRatio(ratio);
    white.setDevicePixelRatio(ratio);
    return sprites_.emplace(key, std::make_pair(picture, white)).first->second;
}

QImage AnimationLayer::Castle(const std::string& name)
{
    auto found = castleCache_.find(name);
    if (found != castleCache_.end())
        return found->second;
    const BoardGeometry& g = *board_.Geometry;
    const qreal ratio = DrawingRatio(*this);
    QImage scaled;
    try {
        const QImage picture =
            LoadPicture(*board_.BaseDirectory + "pic\\castle\\" + name + ".bmp", Keying::Keyed, ratio);
        // A castle covers two by two cells and the hole between them. A file that cannot be read
        // is cached as a null picture, which draws nothing, and is not tried again until the cache
        // is cleared.
        scaled =
            ScaledPicture(picture, DeviceSize(QSize(2 * g.SizeX + g.HoleX, 2 * g.SizeY + g.HoleY), ratio));
        scaled.setDevicePixelRatio(ratio);
    } catch (...) {
    }
    return castleCache_.emplace(name, scaled).first->second;
}

std::vector<QRect> AnimationLayer::RectsOf(const Frame& frame) const
{
    const BoardGeometry& g = *board_.Geometry;
    std::vector<QRect> rects;
    // Each rectangle is rounded outward and grown a pixel on every side, so that antialiased edges
    // and snapped positions stay inside the repainted area.
    const auto add = [&rects](const QRectF& r) { rects.push_back(r.toAlignedRect().adjusted(-1, -1, 1, 1)); };
    for (const SpriteFrame& s : frame.Sprites)
        add(QRectF(CellOrigin(s.X, s.Y), QSizeF(g.SizeX, g.SizeY)));
    for (const LabelFrame& l : frame.Labels) {
        // The label's centre, as paintEvent computes it, with a box 1.5 pitches wide and 0.8 high
        // around it.
        const QPointF centre = CellOrigin(l.X - 0.5, l.Y - 0.5) + QPointF(g.SizeX / 2.0, g.SizeY / 2.0);
        add(QRectF(centre.x() - g.PitchX() * 0.75, centre.y() - g.PitchY() * 0.4, g.PitchX() * 1.5,
                   g.PitchY() * 0.8));
    }
    for (const EffectFrame& e : frame.Effects)
        add(QRectF(CellOrigin(e.X, e.Y), QSizeF(g.SizeX, g.SizeY)));
    for (const CastleFrame& c : frame.Castles) {
        // Player 0's castle is at the top-left corner, the other at the bottom-right two by two
        // cells.
        const QPointF at = c.Player == 0 ? CellOrigin(0, 0) : CellOrigin(BoardWidth - 2, BoardHeight - 2);
        // Widened by the full shake reach on both sides, so that every swing stays inside.
        const double reach = AnimationTimes::ShakeReach * g.PitchX();
        add(QRectF(at, QSizeF(2 * g.SizeX + g.HoleX, 2 * g.SizeY + g.HoleY)).adjusted(-reach, 0, reach, 0));
    }
    return rects;
}

void AnimationLayer::ShowFrame(const Frame& frame, const std::string castles[2])
{
    castles_[0] = castles[0];
    castles_[1] = castles[1];
    // An unchanged frame repaints nothing and leaves lastRepaint_ empty; after Clear, drawn_ is
    // empty, so an equal frame is repainted all the same.
    const bool same = frame.Sprites == frame_.Sprites && frame.Labels == frame_.Labels &&
                      frame.Effects == frame_.Effects && frame.Castles == frame_.Castles;
    frame_ = frame;
    if (same && !drawn_.empty()) {
        lastRepaint_ = QRegion();
        return;
    }
    std::vector<QRect> now = RectsOf(frame);
    QRegion repaint;
    // The old rectangles erase the last frame and the new ones draw this one: a sprite moving one
    // cell repaints both cells.
    for (const QRect& r : drawn_)
        repaint += r;
    for (const QRect& r : now)
        repaint += r;
    drawn_ = std::move(now);
    lastRepaint_ = repaint;
    if (!repaint.isEmpty())
        update(repaint);
}

void AnimationLayer::Clear()
{
    // An empty frame repaints where the last one was drawn, and paintEvent then draws nothing
    // there.
    ShowFrame(Frame{}, castles_);
    drawn_.clear();
}

const QImage& AnimationLayer::Label(const LabelFrame& label)
{
    const BoardGeometry& g = *board_.Geometry;
    const QSize cell(g.SizeX, g.SizeY);
    const qreal ratio = DrawingRatio(*this);
    if (cell != labelCell_ || ratio != labelRatio_) {
        labels_.clear();
        labelCell_ = cell;
        labelRatio_ = ratio;
    }
    // Labels are cached by text and by gain or loss; the font is 9/20 of the cell height, at least
    // 8 pixels, and the edge is a thirteenth of it, at least 2.
    const auto key = std::make_pair(label.Text, label.Gain);
    auto found = labels_.find(key);
    if (found != labels_.end())
        return found->second;
    // The number with its dark edge, drawn once at the screen's resolution; each frame then
    // only places it and fades it.
    QFont font = this->font();
    font.setBold(true);
    font.setPixelSize(std::max(8, g.SizeY * 9 / 20));
    QPainterPath text;
    text.addText(0, 0, font, QString::fromStdString(label.Text));
    const double edge = std::max(2.0, g.SizeY / 13.0);
    const QRectF box = text.boundingRect().adjusted(-edge, -edge, edge, edge);
    // One pixel of margin on each side. Here the ratio is set before painting, so the painter
    // below works in layout pixels.
    QImage picture(DeviceSize(box.size().toSize() + QSize(2, 2), ratio), QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    {
        QPainter p(&picture);
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(-box.topLeft() + QPointF(1, 1));
        // A dark edge keeps the number readable on any ground.
        p.strokePath(text, QPen(QColor(30, 20, 10), edge, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // Green for a gain, red for a loss.
        p.fillPath(text, label.Gain ? QColor(90, 230, 100) : QColor(255, 70, 50));
    }
    return labels_.emplace(key, std::move(picture)).first->second;
}

void AnimationLayer::paintEvent(QPaintEvent* event)
{
    if (frame_.Sprites.empty() && frame_.Labels.empty() && frame_.Effects.empty() && frame_.Castles.empty())
        return; // between animations the layer draws nothing
    QPainter p(this);
    // Only the rectangles ShowFrame asked to update are drawn.
    p.setClipRegion(event->region());
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const BoardGeometry& g = *board_.Geometry;
    const qreal ratio = DrawingRatio(*this);

    // Castles first, then walls, then sprites, then the other effects, then labels: monsters stand
    // in front of walls, sparks show over the monsters and numbers over everything.
    for (const CastleFrame& c : frame_.Castles) {
        const QImage castle = Castle(castles_[c.Player % PlayerCount]);
        const QPointF at = c.Player == 0 ? CellOrigin(0, 0) : CellOrigin(BoardWidth - 2, BoardHeight - 2);
        // The shake is in pitches and moves the castle sideways only.
        p.drawImage(Snapped(at + QPointF(c.Shake * g.PitchX(), 0), ratio), castle);
    }
    for (const EffectFrame& e : frame_.Effects)
        if (e.Kind == CellEffectKind::WallRising || e.Kind == CellEffectKind::WallFalling)
            PaintEffect(p, QRectF(CellOrigin(e.X, e.Y), QSizeF(g.SizeX, g.SizeY)), e);
    for (const SpriteFrame& s : frame_.Sprites) {
        const auto& [picture, white] = Sprite(s.Player, s.Name);
        const QPointF at = Snapped(CellOrigin(s.X, s.Y), ratio);
        p.setOpacity(s.Opacity);
        p.drawImage(at, picture);
        if (s.Flash > 0) {
            // The white silhouette goes over the sprite at up to 0.85 of the sprite's opacity.
            p.setOpacity(s.Opacity * s.Flash * 0.85);
            p.drawImage(at, white);
        }
        // Reset so that the next layers draw at full opacity.
        p.setOpacity(1);
    }
    for (const EffectFrame& e : frame_.Effects)
        if (e.Kind != CellEffectKind::WallRising && e.Kind != CellEffectKind::WallFalling)
            PaintEffect(p, QRectF(CellOrigin(e.X, e.Y), QSizeF(g.SizeX, g.SizeY)), e);

    for (const LabelFrame& l : frame_.Labels) {
        const QImage& label = Label(l);
        const QPointF centre = CellOrigin(l.X - 0.5, l.Y - 0.5) + QPointF(g.SizeX / 2.0, g.SizeY / 2.0);
        p.setOpacity(l.Opacity);
        // The centre of the label's layout size is taken off, so the label is centred on the
        // point.
        p.drawImage(Snapped(centre - QRectF(QPointF(), label.deviceIndependentSize()).center(), ratio), label);
        p.setOpacity(1);
    }
}

Animator::Animator(AnimationLayer& layer, std::unique_ptr<FrameClock> clock) : layer_(layer)
{
    SetClock(std::move(clock));
}

Animator::~Animator()
{
    // Play may have left the filter installed when no Finish followed.
    if (filtering_)
        qApp->removeEventFilter(this);
}

void Animator::SetClock(std::unique_ptr<FrameClock> clock)
{
    // The old clock is stopped before it is replaced; only the new clock's Tick is connected here.
    if (clock_)
        clock_->Stop();
    clock_ = std::move(clock);
    connect(clock_.get(), &FrameClock::Tick, this, &Animator::Step);
}

void Animator::Play(Timeline timeline, const std::string castles[2], std::function<void()> landed,
                    std::function<void()> finished)
{
    // Ends a running animation, with its own callbacks, before the new callbacks are stored.
    Finish();
    landed_ = std::move(landed);
    finished_ = std::move(finished);
    // A timeline with no length shows no frame: landed and finished run at once.
    if (timeline.Duration <= 0) {
        Land();
        Finish();
        // Moved out before the call, so that a callback that starts another Play keeps its new
        // finished callback.
        auto done = std::move(finished_);
        finished_ = nullptr;
        if (done)
            done();
        return;
    }
    timeline_ = std::move(timeline);
    castles_[0] = castles[0];
    castles_[1] = castles[1];
    running_ = true;
    // Installed on the whole application, and only once.
    if (!filtering_) {
        qApp->installEventFilter(this);
        filtering_ = true;
    }
    // Places the layer and refreshes its caches before the first frame, so the frame matches the
    // board as it is now.
    layer_.Place();
    clock_->Start();
    // The first frame shows at once rather than a tick later.
    Step();
}

void Animator::Land()
{
    // Cleared before the call, so it runs at most once, and a new Play started from it keeps its
    // own callback.
    auto landed = std::move(landed_);
    landed_ = nullptr;
    if (landed)
        landed();
}

void Animator::Step()
{
    if (!running_)
        return;
    Frame frame = SampleTimeline(timeline_, clock_->Elapsed());
    // Runs before the Done check, so a frame that is both landed and done calls landed first.
    if (frame.Landed && landed_)
        Land();
    // The landed callback may itself have ended the animation.
    if (frame.Done || !running_) {
        Finish();
        return;
    }
    // A castle that shakes is drawn here for the whole animation, still between its swings.
    for (const Timeline::Shake& shake : timeline_.Shakes)
        if (std::none_of(frame.Castles.begin(), frame.Castles.end(),
                         [&](const CastleFrame& c) { return c.Player == shake.Player; }))
            frame.Castles.push_back({shake.Player, 0});
    layer_.ShowFrame(frame, castles_);
}

void Animator::Finish()
{
    if (!running_) {
        return;
    }
    // Cleared first, so a Finish reached again from the callbacks below returns at once.
    running_ = false;
    clock_->Stop();
    if (filtering_) {
        qApp->removeEventFilter(this);
        filtering_ = false;
    }
    // The layer is cleared before the callbacks run.
    layer_.Clear();
    Land();
    auto finished = std::move(finished_);
    finished_ = nullptr;
    if (finished)
        finished();
}

bool Animator::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
        // Only input to the layer's own window ends the animation. The base filter returns false,
        // so the event is still delivered and the click or key still acts.
        if (watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == layer_.window())
            Finish();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
