/*
 * Paints a swipeable carousel of pictures fetched in the background, with a row of dots under it.
 * Position lives in two values: _offset, the pager's fractional place, and _currentIndex, the
 * slide that counts as chosen. Rotation, dots and arrow keys set the index first and then animate
 * the offset to it, while a swipe moves the offset and setOffset() lets the index follow. Slides,
 * images and scaled covers are parallel lists sharing one index. A child surface shows the pages;
 * the dots and the placeholder are painted on the widget itself.
 */
#include "ui/home/promo_slider.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include <QEasingCurve>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <qcoro/qcorotask.h>

#include "core/promo/promo_slider_service.h"
#include "terrawick/plugins/url_launcher.h"
#include "ui/kit/theme.h"

namespace zemlora {

namespace {

constexpr int kDotsHeight = 28;
constexpr int kPlaceholderHeight = 170;
constexpr int kDotSize = 8;
constexpr int kCurrentDotWidth = 22;
constexpr int kDotGap = 6;

// Slow at both ends and never outside 0 to 1, so an animated offset stays between its start and
// end page.
QEasingCurve easeInOut() {
  QEasingCurve curve(QEasingCurve::BezierSpline);
  curve.addCubicBezierSegment(QPointF(0.42, 0), QPointF(0.58, 1), QPointF(1, 1));
  return curve;
}

// A surface another widget paints, covered whole by what it paints; clicks go to the widget below.
class OpaqueSurface : public QWidget {
public:
  // Qt draws no background under an opaque widget, so `paint` must fill every pixel. Mouse events
  // pass to the slider, which does the hit testing.
  OpaqueSurface(std::function<void(QPainter&)> paint, QWidget* parent) : QWidget(parent), _paint(std::move(paint)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    _paint(painter);
  }

private:
  std::function<void(QPainter&)> _paint;
};

}  // namespace

HomePromoSlider::HomePromoSlider(PromoSliderService& service, const platform::PluginDirectory& plugins, QWidget* parent)
    : QWidget(parent), _service(service), _plugins(plugins) {
  setObjectName(QStringLiteral("homePromoSlider"));
  setFocusPolicy(Qt::StrongFocus);
  setCursor(Qt::PointingHandCursor);
  setAccessibleName(tr("Promotions"));
  _autoScrollTimer.setInterval(6000);
  connect(&_autoScrollTimer, &QTimer::timeout, this, &HomePromoSlider::tick);
  _pageAnimation.setEasingCurve(easeInOut());
  connect(&_pageAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) { setOffset(value.toDouble()); });
  // Sent when the animation runs to its end, not on stop(). The flag therefore survives an
  // interruption and acts when a later animation finishes.
  connect(&_pageAnimation, &QVariantAnimation::finished, this, [this] {
    if (_restartAfterAnimation) startAutoScroll();
    _restartAfterAnimation = false;
  });
  _dotAnimation.setStartValue(0.0);
  _dotAnimation.setEndValue(1.0);
  _dotAnimation.setDuration(300);
  connect(&_dotAnimation, &QVariantAnimation::valueChanged, this, [this] { update(dotsRect()); });
  _pagesSurface = new OpaqueSurface([this](QPainter& painter) { paintPages(painter); }, this);
  _pagesSurface->hide();
  updateHeight();
  updateAccessibleText();

  QCoro::connect(_service.fetchSlides(), this, [this](QList<PromoSlide> slides) { setSlides(std::move(slides)); });
}

int HomePromoSlider::carouselHeight(int windowWidth) { return windowWidth > 1000 ? 500 : windowWidth > 700 ? 400 : 190; }

void HomePromoSlider::setAutoScrollInterval(int milliseconds) {
  _autoScrollTimer.setInterval(milliseconds);
  if (_autoScrollTimer.isActive()) startAutoScroll();
}

void HomePromoSlider::setSlides(QList<PromoSlide> slides) {
  _slides = std::move(slides);
  _loaded = true;
  _images = QList<QImage>(_slides.size());
  _imageFailed = QList<bool>(_slides.size(), false);
  _covers = QList<QPixmap>(_slides.size());
  _currentIndex = 0;
  _offset = 0;
  for (qsizetype i = 0; i < _slides.size(); ++i) {
    const int index = static_cast<int>(i);
    QCoro::connect(_service.imageBytes(_slides[i].imageUrl), this, [this, index](QByteArray bytes) {
      // The answers may come in any order, and the index is checked in case the list has become
      // shorter. Bytes that do not decode give a null image, which paints as the fallback.
      if (index >= _images.size()) return;
      _images[index] = QImage::fromData(bytes);
      _imageFailed[index] = _images[index].isNull();
      _covers[index] = QPixmap();
      update();
    });
  }
  // Height first: pagerRect() is derived from it.
  updateHeight();
  _pagesSurface->setGeometry(pagerRect());
  _pagesSurface->setVisible(!_slides.isEmpty());
  updateAccessibleText();
  update();
  startAutoScroll();
}

void HomePromoSlider::startAutoScroll() {
  _autoScrollTimer.stop();
  if (_slides.size() > 1) _autoScrollTimer.start();
}

// Wraps at the end: with 3 slides, index 2 gives (2 + 1) % 3 = 0, and the pages run back across
// the middle one. The index is set before the animation starts, so that setOffset() sees it
// heading for the current page.
void HomePromoSlider::tick() {
  if (!isVisible() || _slides.isEmpty()) return;
  const int next = (_currentIndex + 1) % static_cast<int>(_slides.size());
  setCurrent(next);
  animateTo(next, 600);
}

void HomePromoSlider::showSlide(int index) {
  if (index < 0 || index >= _slides.size()) return;
  setCurrent(index);
  update();
  // The wait restarts when the animation ends, so the slide gets its full time at rest.
  _restartAfterAnimation = true;
  animateTo(index, 450);
}

// The dots follow over 300 ms.
void HomePromoSlider::setCurrent(int index) {
  _previousDot = _currentIndex;
  _currentIndex = index;
  // start() does nothing on a running animation, so stop() comes first to begin again at 0.
  _dotAnimation.stop();
  _dotAnimation.start();
  updateAccessibleText();
}

void HomePromoSlider::animateTo(double page, int milliseconds) {
  _pageAnimation.stop();
  _pageAnimation.setDuration(milliseconds);
  _pageAnimation.setStartValue(_offset);
  _pageAnimation.setEndValue(page);
  // Recorded before start(), since setOffset() compares it while the animation runs.
  _animationTarget = static_cast<int>(std::lround(page));
  _pageAnimation.start();
}

// The page in the middle of the pager is the current one; each change restarts the 6-second wait.
void HomePromoSlider::setOffset(double offset) {
  _offset = offset;
  // Rounds to the nearest page, so 1.4 is page 1 and 1.5 is page 2. The inner max keeps the
  // clamp's range valid with no slides.
  const int middle = std::clamp(static_cast<int>(std::lround(offset)), 0, std::max(0, slideCount() - 1));
  // On the way to a page already taken as current (rotation, a dot), the pages passed over do not
  // take the dots back and forth; in a swipe the page in the middle leads.
  const bool headingForCurrent =
      _pageAnimation.state() == QAbstractAnimation::Running && _animationTarget == _currentIndex;
  if (middle != _currentIndex && !headingForCurrent) {
    setCurrent(middle);
    startAutoScroll();
  } else if (_dotAnimation.state() != QAbstractAnimation::Running) {
    _previousDot = _currentIndex;
  }
  _pagesSurface->update();
}

void HomePromoSlider::handleTap(const PromoSlide& slide) {
  if (slide.action == QLatin1String("suggestion")) {
    if (isVisible()) emit suggestionRequested();
    return;
  }
  const std::optional<QUrl> url = slide.launchUrl();
  terrawick::plugins::UrlLauncher* launcher = _plugins.get<terrawick::plugins::UrlLauncher>();
  if (!url || !launcher) return;
  // The launch's answer is not looked at: the slider stays as it was either way.
  QCoro::connect(launcher->launch(*url), this, [](bool) {});
}

void HomePromoSlider::updateHeight() {
  const int height = !_loaded || _slides.isEmpty() ? kPlaceholderHeight : carouselHeight(window()->width()) + kDotsHeight;
  // Setting the height triggers resizeEvent(), which calls this again; the comparison ends that
  // loop.
  if (height != this->height() || minimumHeight() != height) setFixedHeight(height);
}

void HomePromoSlider::updateAccessibleText() {
  if (_slides.isEmpty()) {
    setAccessibleDescription(tr("Zemlora: Land measurement & survey tools"));
    return;
  }
  setAccessibleDescription(tr("Slide %1 of %2. Press Enter to open it; left and right arrows change the slide.")
                               .arg(_currentIndex + 1)
                               .arg(_slides.size()));
}

void HomePromoSlider::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  updateHeight();
  _pagesSurface->setGeometry(pagerRect());
}

void HomePromoSlider::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  updateHeight();
}

QRect HomePromoSlider::pagerRect() const { return QRect(0, 0, width(), height() - kDotsHeight); }

QRect HomePromoSlider::dotsRect() const { return QRect(0, height() - kDotsHeight, width(), kDotsHeight); }

// Dots before this one shift it, so its place is summed from their widths. The growing and the
// shrinking dot share the extra 14 pixels, which keeps the row's width nearly constant. With 3
// dots in a width of 400 the row takes 2 * 14 + 22 = 50 and starts at 175; with the first one
// current the dots sit at 175, 203 and 217.
QRect HomePromoSlider::dotRect(int index) const {
  const int count = slideCount();
  const int total = (count - 1) * (kDotSize + kDotGap) + kCurrentDotWidth;
  int x = (width() - total) / 2;
  const double progress = _dotAnimation.state() == QAbstractAnimation::Running ? _dotAnimation.currentValue().toDouble() : 1.0;
  auto widthOf = [&](int i) {
    const double grow = i == _currentIndex ? progress : i == _previousDot && _previousDot != _currentIndex ? 1 - progress : 0;
    return kDotSize + static_cast<int>(std::lround((kCurrentDotWidth - kDotSize) * grow));
  };
  for (int i = 0; i < index; ++i) x += widthOf(i) + kDotGap;
  return QRect(x, height() - kDotsHeight + (kDotsHeight - kDotSize) / 2, widthOf(index), kDotSize);
}

void HomePromoSlider::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  if (!_loaded || _slides.isEmpty()) {
    paintPlaceholder(painter);
    return;
  }
  for (int i = 0; i < slideCount(); ++i) {
    const QRect dot = dotRect(i);
    painter.setPen(Qt::NoPen);
    painter.setBrush(i == _currentIndex ? Theme::brand() : Theme::color(Theme::Role::PagerDot));
    painter.drawRoundedRect(dot, kDotSize / 2.0, kDotSize / 2.0);
  }
}

// In the pages surface, whose origin is the pager's.
void HomePromoSlider::paintPages(QPainter& painter) {
  const QRect pager = pagerRect();
  // The pages next to each other cover the pager whole.
  for (int i = 0; i < slideCount(); ++i) {
    // At offset 1.25 and width 800, page 1 starts at -200 and page 2 at 600; pages 0 and 3 lie
    // fully outside and are skipped.
    const double shift = (i - _offset) * pager.width();
    if (std::fabs(shift) >= pager.width()) continue;
    const QRect page = pager.translated(static_cast<int>(std::lround(shift)), 0);
    const QPixmap& picture = cover(i, page.size());
    if (picture.isNull()) {
      paintImageFallback(painter, page);
      continue;
    }
    // The surface has no background of its own, so old pixels could show through a transparent
    // picture.
    if (picture.hasAlphaChannel()) painter.fillRect(page, palette().window());
    painter.drawPixmap(page.topLeft(), picture);
  }
  // Drawn here because the child surface hides what the slider paints under it.
  if (hasFocus()) {
    painter.setPen(QPen(Theme::brand(), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(pager.adjusted(1, 1, -1, -1));
  }
}

QImage HomePromoSlider::coverImage(const QImage& picture, const QSize& size) {
  if (picture.isNull() || size.isEmpty()) return {};
  // A picture of 1000 by 500 for a size of 400 by 300 is scaled to 600 by 300, and 100 pixels are
  // cut on the left and on the right. expandedTo() makes up for a side rounded to less than the
  // target.
  const QSize scaledSize = picture.size().scaled(size, Qt::KeepAspectRatioByExpanding).expandedTo(size);
  const QImage scaled = picture.scaled(scaledSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  const QRect middle((scaled.width() - size.width()) / 2, (scaled.height() - size.height()) / 2, size.width(),
                     size.height());
  return scaled.copy(middle).convertToFormat(picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                                       : QImage::Format_RGB32);
}

// Returns a reference into _covers, to be used before the list is next rebuilt. The cache holds
// device pixels: at ratio 1.5 a page of 800 by 400 needs 1200 by 600. A missing image leaves the
// entry null, and it is tried again at the next paint.
const QPixmap& HomePromoSlider::cover(int index, const QSize& pageSize) {
  const qreal ratio = devicePixelRatioF();
  const QSize device = (QSizeF(pageSize) * ratio).toSize();
  if (device != _coverSize) {  // a new size: every picture is scaled again when next shown
    _covers = QList<QPixmap>(_slides.size());
    _coverSize = device;
  }
  QPixmap& picture = _covers[index];
  if (picture.isNull() && !_images.value(index).isNull()) {
    picture = QPixmap::fromImage(coverImage(_images[index], device));
    picture.setDevicePixelRatio(ratio);
  }
  return picture;
}

// The offsets fit the fixed height of 170: the card is 162 high and the last row ends 132 below
// its top.
void HomePromoSlider::paintPlaceholder(QPainter& painter) {
  const QRect card = rect().adjusted(4, 4, -4, -4);
  QPainterPath path;
  path.addRoundedRect(card, 16, 16);
  painter.fillPath(path, Theme::brand());
  painter.setPen(Qt::white);
  painter.setFont(Theme::iconFont(48));
  painter.drawText(QRect(card.left(), card.top() + 16, card.width(), 56), Qt::AlignCenter, QStringLiteral("square_foot"));
  QFont title = font();
  title.setBold(true);
  title.setPixelSize(24);
  painter.setFont(title);
  painter.drawText(QRect(card.left(), card.top() + 74, card.width(), 32), Qt::AlignCenter, QStringLiteral("Zemlora"));
  QFont subtitle = font();
  subtitle.setPixelSize(14);
  painter.setFont(subtitle);
  painter.setPen(Theme::color(Theme::Role::BrandOnDark));
  painter.drawText(QRect(card.left(), card.top() + 108, card.width(), 24), Qt::AlignCenter,
                   QStringLiteral("Land measurement & survey tools"));
}

// Serves both while a picture is loading and when it could not be decoded.
void HomePromoSlider::paintImageFallback(QPainter& painter, const QRect& rect) {
  painter.fillRect(rect, Theme::color(Theme::Role::ImageFallback));
  painter.setPen(Theme::color(Theme::Role::ImageFallbackInk));
  painter.setFont(Theme::iconFont(48));
  painter.drawText(rect, Qt::AlignCenter, QStringLiteral("image"));
}

void HomePromoSlider::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || _slides.isEmpty()) return QWidget::mousePressEvent(event);
  // The margins make an 8 by 8 dot clickable over 16 by 24. Neighbouring areas overlap by 2
  // pixels, where the lower index wins.
  for (int i = 0; i < slideCount(); ++i)
    if (dotRect(i).adjusted(-4, -8, 4, 8).contains(event->position().toPoint())) {
      showSlide(i);
      return;
    }
  if (!pagerRect().contains(event->position().toPoint())) return;
  _pressed = true;
  _dragging = false;
  _pressPos = event->position().toPoint();
  _pressOffset = _offset;
  _pageAnimation.stop();
}

void HomePromoSlider::mouseMoveEvent(QMouseEvent* event) {
  if (!_pressed || width() <= 0) return;
  const int dx = event->position().toPoint().x() - _pressPos.x();
  if (std::abs(dx) > 8) _dragging = true;
  // Dragging left raises the offset: 200 pixels of 800 from page 1 give 1.25.
  if (_dragging) setOffset(std::clamp(_pressOffset - double(dx) / width(), 0.0, double(slideCount() - 1)));
}

void HomePromoSlider::mouseReleaseEvent(QMouseEvent* event) {
  if (!_pressed) return QWidget::mouseReleaseEvent(event);
  _pressed = false;
  if (!_dragging) {
    handleTap(_slides.value(_currentIndex));
    return;
  }
  // A swipe of a fifth of the width turns the page.
  const double moved = _offset - _pressOffset;
  double target = std::round(_offset);
  // From page 1, a swipe to 1.25 would round to 1 but is carried on to 2 by ceil(); one to 1.15
  // falls back to 1.
  if (std::fabs(moved) > 0.2) target = moved > 0 ? std::ceil(_offset) : std::floor(_offset);
  animateTo(std::clamp(target, 0.0, double(slideCount() - 1)), 300);
}

void HomePromoSlider::keyPressEvent(QKeyEvent* event) {
  if (_slides.isEmpty()) return QWidget::keyPressEvent(event);
  switch (event->key()) {
    case Qt::Key_Left:
      // Adding the count before the modulo avoids a negative index: from 0 of 3, (0 + 3 - 1) % 3 =
      // 2.
      showSlide((_currentIndex + slideCount() - 1) % slideCount());
      break;
    case Qt::Key_Right:
      showSlide((_currentIndex + 1) % slideCount());
      break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      handleTap(_slides.value(_currentIndex));
      break;
    default:
      QWidget::keyPressEvent(event);
  }
}

}  // namespace zemlora
