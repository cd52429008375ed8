#pragma once

#include <optional>

#include <QImage>
#include <QAbstractButton>

#include <qcoro/qcorotask.h>

class QLabel;
class QTimer;

namespace zemlora {

class AppContext;

// A video that came with an answer: its thumbnail with a play mark and its title; a click, Enter
// or Space opens it in the browser. The title is looked up once (shared cache) when the chat line
// has none and reported through titleLoaded; a failed lookup leaves "Loading video...", a
// thumbnail that cannot be fetched leaves a plain card. Nothing here waits for the network.
class YoutubeVideoCard : public QAbstractButton {
  Q_OBJECT
public:
  static constexpr int kWidth = 280;
  static constexpr int kThumbnailHeight = 160;
  static constexpr int kRadius = 12;
  static constexpr qint64 kMaxThumbnailBytes = 2 * 1024 * 1024;
  static constexpr const char* kLoadingTitle = "Loading video...";

  enum class Thumbnail { Loading, Shown, Failed };

  YoutubeVideoCard(AppContext& context, QString url, std::optional<QString> title, std::optional<QString> thumbnail,
                   QWidget* parent = nullptr);

  QString title() const { return _title; }
  QString videoId() const { return _videoId; }
  QString thumbnailUrl() const { return _thumbnailUrl; }
  Thumbnail thumbnailState() const { return _thumbnailState; }
  // The play mark shows once the thumbnail has been painted.
  bool imageLoaded() const { return _imageLoaded; }

  // Hands the video's address to the browser (http and https only).
  void open();

  QSize sizeHint() const override;

signals:
  void titleLoaded(const QString& title);

protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  QCoro::Task<> loadTitle();
  QCoro::Task<> loadThumbnail();
  void setTitle(const QString& title);

  AppContext& _context;
  QString _url;
  QString _title;
  QString _videoId;
  QString _thumbnailUrl;
  QImage _image;
  Thumbnail _thumbnailState = Thumbnail::Loading;
  bool _imageLoaded = false;
  QLabel* _titleLabel;
  QTimer* _spinner;
  int _spinnerAngle = 0;
};

}  // namespace zemlora
