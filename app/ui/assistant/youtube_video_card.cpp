/*
 * Draws a clickable video card and fills it in while it may already be on screen: title and
 * picture arrive through two separate coroutines started from the constructor. Each one changes
 * its own part of the state (the label's text, or the image with its thumbnail state) and asks for
 * a new layout or repaint, and paintEvent chooses what to draw from that state. A picture already
 * kept by the assistant services skips both the fetch and the spinner. Both coroutines watch the
 * card through a QPointer, because it can be deleted while they wait.
 */
#include "ui/assistant/youtube_video_card.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include "core/app/app_context.h"
#include "core/assistant/assistant_services.h"
#include "core/assistant/video_link.h"
#include "core/assistant/video_title_lookup.h"
#include "platform/http_client.h"
#include "terrawick/plugins/url_launcher.h"
#include "ui/kit/theme.h"

namespace zemlora {

namespace {
constexpr int kShadow = 4;   // room for the light shadow around the card
constexpr int kPlayMark = 60;
}  // namespace

YoutubeVideoCard::YoutubeVideoCard(AppContext& context, QString url, std::optional<QString> title,
                                   std::optional<QString> thumbnail, QWidget* parent)
    : QAbstractButton(parent), _context(context), _url(std::move(url)) {
  setObjectName(QStringLiteral("youtubeVideoCard"));
  setFocusPolicy(Qt::StrongFocus);
  setCursor(Qt::PointingHandCursor);
  connect(this, &QAbstractButton::clicked, this, &YoutubeVideoCard::open);
  _videoId = VideoLink::idOf(_url);
  AssistantServices& services = AssistantServices::of(_context);
  _thumbnailUrl = thumbnail.value_or(VideoLink::thumbnailFor(_url, services.thumbnailHost()));

  auto* layout = new QVBoxLayout(this);
  // The title is the layout's single item, so the top margin reserves the area where paintEvent
  // draws the picture: the text starts 4 + 160 + 10 = 174 px down.
  layout->setContentsMargins(kShadow + 12, kShadow + kThumbnailHeight + 10, kShadow + 12, kShadow + 12);
  _titleLabel = new QLabel(this);
  _titleLabel->setObjectName(QStringLiteral("videoTitle"));
  _titleLabel->setTextFormat(Qt::PlainText);  // titles come from outside: never markup
  _titleLabel->setWordWrap(true);
  // Clicks on the title fall through to the button, so the card is one target.
  _titleLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
  QFont bold = _titleLabel->font();
  bold.setWeight(QFont::Bold);
  _titleLabel->setFont(bold);
  _titleLabel->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(Theme::css(Theme::nearBlack())));
  layout->addWidget(_titleLabel);
  setFixedWidth(kWidth + 2 * kShadow);

  _spinner = new QTimer(this);
  _spinner->setInterval(40);
  connect(_spinner, &QTimer::timeout, this, [this] {
    // 24 degrees every 40 ms make a full turn in 15 steps, or 0.6 s.
    _spinnerAngle = (_spinnerAngle + 24) % 360;
    update(0, 0, width(), kThumbnailHeight + kShadow);
  });

  // Needs _titleLabel to exist, since setTitle writes to it and measures it.
  setTitle(title.value_or(QString::fromLatin1(kLoadingTitle)));
  // Next turn: a title found in the cache at once still reaches whoever connects after construction.
  if (!title) QTimer::singleShot(0, this, [this] { loadTitle(); });
  // Empty or undecodable bytes give a null image, so a missing entry and a bad one both lead to
  // the fetch.
  const QImage cached = QImage::fromData(services.thumbnail(_thumbnailUrl));
  if (!cached.isNull()) {
    _image = cached;
    _thumbnailState = Thumbnail::Shown;
  } else {
    // The timer starts first because the coroutine runs at once up to its first wait: with an
    // address that is not allowed it gets to its end, and stops the spinner, before the call below
    // returns.
    _spinner->start();
    loadThumbnail();
  }
}

// The title wraps at 280 - 24 = 256 px, the width left between the side margins. One 18 px line
// gives 4 + 160 + 10 + 18 + 12 + 4 = 208 px, which is also the least height.
QSize YoutubeVideoCard::sizeHint() const {
  const int titleHeight = _titleLabel->heightForWidth(kWidth - 24);
  return {kWidth + 2 * kShadow, kShadow + kThumbnailHeight + 10 + std::max(titleHeight, 18) + 12 + kShadow};
}

void YoutubeVideoCard::setTitle(const QString& title) {
  _title = title;
  _titleLabel->setText(title);
  setAccessibleName(QStringLiteral("Video: ") + title);
  setAccessibleDescription(QStringLiteral("Opens the video in the browser"));
  setToolTip(title);
  // Equal minimum and maximum pin the height to the new title. sizeHint measures the label, so the
  // text has to be set before this.
  setMinimumHeight(sizeHint().height());
  setMaximumHeight(sizeHint().height());
  updateGeometry();
}

QCoro::Task<> YoutubeVideoCard::loadTitle() {
  QPointer<YoutubeVideoCard> self(this);
  VideoTitleLookup& lookup = AssistantServices::of(_context).titles();
  const std::optional<QString> title = co_await lookup.title(_url);
  // After the wait the card may be gone, so self is tested before a member is touched. Without a
  // title the placeholder stays and titleLoaded is not emitted.
  if (!self || !title) co_return;
  setTitle(*title);
  emit titleLoaded(*title);
}

QCoro::Task<> YoutubeVideoCard::loadThumbnail() {
  QPointer<YoutubeVideoCard> self(this);
  platform::HttpRequest request;
  request.url = QUrl(_thumbnailUrl);
  request.maxBodyBytes = kMaxThumbnailBytes;
  QImage image;
  QByteArray picture;
  // A refused address, an exception, a status other than 200 and bytes that do not decode all
  // leave the image null, which becomes the Failed state below.
  if (platform::HttpClient::isAllowedAddress(request.url)) {
    try {
      const platform::HttpResponse response = co_await _context.http().send(std::move(request));
      if (response.status == 200) {
        picture = response.body;
        image = QImage::fromData(picture);
      }
    } catch (const std::exception&) {
    }
  }
  if (!self) co_return;
  _spinner->stop();
  if (image.isNull()) {
    _thumbnailState = Thumbnail::Failed;
  } else {
    _image = image;
    _thumbnailState = Thumbnail::Shown;
    // The raw bytes are kept rather than the decoded image, because the constructor decodes them
    // again for a later card with the same address.
    AssistantServices::of(_context).keepThumbnail(_thumbnailUrl, picture);
  }
  update();
}

void YoutubeVideoCard::open() {
  const std::optional<QUrl> url = VideoLink::browserUrl(_url);
  auto* launcher = _context.plugins().get<terrawick::plugins::UrlLauncher>();
  if (!url || !launcher) return;
  // The lambda captures nothing: a coroutine keeps its parameters in its own frame, while captures
  // would die with the temporary lambda. It touches no member either, so the card may be deleted
  // while the browser starts.
  [](terrawick::plugins::UrlLauncher* launcher, QUrl url) -> QCoro::Task<> {
    try {
      co_await launcher->launch(std::move(url));
    } catch (const std::exception&) {
      // The browser could not be started: the card has no message for it.
    }
  }(launcher, *url);
}

void YoutubeVideoCard::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF card = QRectF(rect()).adjusted(kShadow, kShadow, -kShadow, -kShadow);
  // Translucent layers, widest first, add up to a shadow that is darkest next to the card. At i =
  // 4 the layer reaches 4 px out at the sides, 2 at the top and 5 at the bottom, so the shadow
  // leans downwards.
  for (int i = kShadow; i > 0; --i) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::shade(8));
    painter.drawRoundedRect(card.adjusted(-i, -i + 2, i, i + 1), kRadius + i, kRadius + i);
  }
  painter.setBrush(Qt::white);
  painter.drawRoundedRect(card, kRadius, kRadius);

  // The picture's top corners follow the card's.
  const QRectF picture(card.left(), card.top(), card.width(), kThumbnailHeight);
  QPainterPath clip;
  // The rounded rectangle runs 12 px past the picture's bottom and the intersection cuts that part
  // off, which leaves the bottom corners square.
  clip.addRoundedRect(picture.adjusted(0, 0, 0, kRadius), kRadius, kRadius);
  clip = clip.intersected([&] {
    QPainterPath top;
    top.addRect(picture);
    return top;
  }());
  painter.save();
  painter.setClipPath(clip);
  if (_thumbnailState == Thumbnail::Shown) {
    // The scaled picture covers the area and overhangs in one direction, where the offset turns
    // negative to centre it. A 480 x 360 picture becomes 280 x 210 and moves by (160 - 210) / 2 =
    // -25 px; the clip hides the rest.
    const QImage scaled = _image.scaled(picture.size().toSize(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    const QPointF offset((picture.width() - scaled.width()) / 2, (picture.height() - scaled.height()) / 2);
    painter.drawImage(picture.topLeft() + offset, scaled);
  } else {
    painter.fillRect(picture, Theme::color(Theme::Role::PlaceholderSurface));
  }
  painter.restore();

  const QPointF centre = picture.center();
  if (_thumbnailState == Thumbnail::Loading) {
    painter.setPen(QPen(Theme::brand(), 2, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, counter-clockwise, so the minus sign makes
    // the arc turn clockwise.
    painter.drawArc(QRectF(centre.x() - 12, centre.y() - 12, 24, 24), -_spinnerAngle * 16, 270 * 16);
  } else if (_thumbnailState == Thumbnail::Failed) {
    // A plain card: the video's mark where the picture would be.
    painter.setFont(Theme::iconFont(48));
    painter.setPen(Theme::color(Theme::Role::ImageFallbackInk));
    painter.drawText(picture, Qt::AlignCenter, QStringLiteral("smart_display"));
  } else if (_imageLoaded) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::shade(89));  // black at 35 %
    painter.drawEllipse(centre, kPlayMark / 2.0, kPlayMark / 2.0);
    painter.setFont(Theme::iconFont(40));
    painter.setPen(Qt::white);
    painter.drawText(QRectF(centre.x() - 30, centre.y() - 30, 60, 60), Qt::AlignCenter, QStringLiteral("play_arrow"));
  }
  // The flag is set from the event loop, after this paint has ended, and its update brings a
  // second paint with the mark. Once set, it keeps this branch from running again.
  if (_thumbnailState == Thumbnail::Shown && !_imageLoaded) {
    // The play mark comes once the picture itself has been on screen.
    QTimer::singleShot(0, this, [this] {
      _imageLoaded = true;
      update();
    });
  }
  if (hasFocus()) {
    painter.setPen(QPen(Theme::brand(), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(card.adjusted(1, 1, -1, -1), kRadius, kRadius);
  }
}

void YoutubeVideoCard::keyPressEvent(QKeyEvent* event) {
  // Return and the keypad's Enter become a click, so they reach open through the same signal as
  // the mouse.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    click();
    return;
  }
  QAbstractButton::keyPressEvent(event);
}

}  // namespace zemlora
