#pragma once

#include <QImage>
#include <QList>
#include <QPixmap>
#include <QTimer>
#include <QVariantAnimation>
#include <QWidget>

#include "core/promo/promo_slide.h"
#include "platform/plugin_directory.h"

namespace zemlora {

class PromoSliderService;

// The home screen's promo carousel: one page per slide, a dot per slide under it, a new slide every
// 6 seconds after the last page change. A click (or Enter) on a slide opens its web address through
// the URL launcher, or asks for the suggestions page. Shows a branded card while the slides load or
// when there are none.
class HomePromoSlider : public QWidget {
  Q_OBJECT
public:
  HomePromoSlider(PromoSliderService& service, const platform::PluginDirectory& plugins, QWidget* parent = nullptr);

  int currentIndex() const { return _currentIndex; }
  int slideCount() const { return static_cast<int>(_slides.size()); }
  bool isLoaded() const { return _loaded; }
  // Carousel height for a window width: 500 above 1000, 400 above 700, else 190.
  static int carouselHeight(int windowWidth);
  void setAutoScrollInterval(int milliseconds);  // 6000; shorter in tests
  void showSlide(int index);                     // as a click on dot `index`
  // The picture scaled to cover `size` (proportions kept, the overflow cut evenly on both sides),
  // in the format that paints fastest (without alpha when the picture has none).
  static QImage coverImage(const QImage& picture, const QSize& size);

signals:
  void suggestionRequested();

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  void setSlides(QList<PromoSlide> slides);
  void startAutoScroll();
  void tick();
  void setCurrent(int index);
  void animateTo(double page, int milliseconds);
  void setOffset(double offset);
  void handleTap(const PromoSlide& slide);
  void updateHeight();
  void updateAccessibleText();
  QRect pagerRect() const;
  QRect dotRect(int index) const;
  QRect dotsRect() const;
  void paintPages(QPainter& painter);
  void paintPlaceholder(QPainter& painter);
  void paintImageFallback(QPainter& painter, const QRect& rect);
  const QPixmap& cover(int index, const QSize& pageSize);

  PromoSliderService& _service;
  platform::PluginDirectory _plugins;
  QList<PromoSlide> _slides;
  QList<QImage> _images;
  QList<bool> _imageFailed;
  // Each picture scaled once for the page's size in device pixels: a slide change then paints
  // its frames without scaling (which cost about half a CPU-second per change).
  QList<QPixmap> _covers;
  QSize _coverSize;
  // The pages are painted on an opaque child over the pager, so a frame of a slide change repaints
  // neither the dots nor the widgets behind the carousel.
  QWidget* _pagesSurface = nullptr;
  bool _loaded = false;
  int _currentIndex = 0;
  int _previousDot = 0;
  double _offset = 0;  // the pager's position in pages
  QTimer _autoScrollTimer;
  QVariantAnimation _pageAnimation;
  QVariantAnimation _dotAnimation;
  bool _restartAfterAnimation = false;
  int _animationTarget = -1;  // the page the running animation ends on
  bool _pressed = false;
  bool _dragging = false;
  QPoint _pressPos;
  double _pressOffset = 0;
};

}  // namespace zemlora
