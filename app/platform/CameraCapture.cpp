/*
 * Turns a camera feed into one photo. A source, either the one set by tests or the one the camera
 * library supplies, opens a feed; capture hands that feed to a popup, which owns it, shows its
 * frames and closes with the current picture, scaled down if needed. savePhoto is a separate step
 * that writes such a picture to a file. The source is chosen again on each call, but the library
 * is looked up once and the outcome kept for the run.
 */
#include "platform/CameraCapture.h"

#include "constant/FontStyleConstant.h"
#include "toolkit/FilledButton.h"
#include "toolkit/Navigator.h"
#include "toolkit/OnDemandLibrary.h"
#include "toolkit/TextButton.h"
#include "toolkit/Translations.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QTemporaryDir>
#include <QUuid>
#include <QVBoxLayout>

#if defined(Q_OS_WIN)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace {

// The folder of the library this code is linked into (data/ beside the host), where the camera
// library lies next to it.
QString ownFolder()
{
#if defined(Q_OS_WIN)
    // The address of this function stands in place of a module name, so the search finds the
    // library that contains this code and not the host program. The reference count is left
    // unchanged, so the handle must not be freed here.
    HMODULE module = nullptr;
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<LPCWSTR>(&ownFolder), &module))
        return {};
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(module, path, MAX_PATH);
    return length == 0 ? QString() : QFileInfo(QString::fromWCharArray(path, int(length))).absolutePath();
#else
    Dl_info info;
    // dladdr returns 0 on failure, the reverse of many C calls.
    if (dladdr(reinterpret_cast<void*>(&ownFolder), &info) == 0 || !info.dli_fname)
        return {};
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
#endif
}

CameraSource* librarySource()
{
    // The lambda runs on the first call only. A null result is kept as well, so a library that was
    // not found then is not tried again during the run.
    static CameraSource* source = []() -> CameraSource* {
        const QString folder = ownFolder();
        if (folder.isEmpty())
            return nullptr;
        // Static so that the library object outlives this lambda: the code of the returned source
        // lives in that library.
        static toolkit::OnDemandLibrary library(QDir(folder).filePath(QStringLiteral("velmora_camera")));
        VelmoraCameraSourceFunction* function = nullptr;
        return library.resolve(function, VELMORA_CAMERA_SOURCE_SYMBOL) ? function() : nullptr;
    }();
    return source;
}

// Returns a reference so that setSourceForTests can replace the pointer in place.
std::shared_ptr<CameraSource>& testSource()
{
    static std::shared_ptr<CameraSource> source;
    return source;
}

CameraSource* currentSource()
{
    return testSource() ? testSource().get() : librarySource();
}

// The live picture, fitted into the box with its proportions kept, on black.
class Preview : public QWidget {
public:
    explicit Preview(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("cameraPreview"));
        setAccessibleName(tr_(QStringLiteral("拍照")));
        setMinimumSize(160, 120);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }
    void showFrame(const QImage& frame)
    {
        m_frame = frame;
        // Only asks for a repaint. Frames that arrive before the next paint replace each other, so
        // the latest one is drawn.
        update();
    }
    const QImage& frame() const { return m_frame; }
    QSize sizeHint() const override { return {320, 240}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return width * 3 / 4; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::black);
        if (m_frame.isNull())
            return;
        const QSize fitted = m_frame.size().scaled(size(), Qt::KeepAspectRatio);
        // Centres the fitted picture and leaves the rest black. A 640x480 frame in a 400x200 box
        // becomes 266x200, placed at x = (400 - 266) / 2 = 67 and y = 0.
        const QRect target(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(target, m_frame);
    }

private:
    QImage m_frame;
};

// The camera popup: the preview, and under it Cancel and the shutter, which is enabled once a
// first picture has arrived. It closes with the picture, or with nothing.
class CameraDialog : public QFrame {
public:
    explicit CameraDialog(std::unique_ptr<CameraFeed> feed) : m_feed(std::move(feed))
    {
        setObjectName(QStringLiteral("cameraDialog"));
        setAccessibleName(tr_(QStringLiteral("拍照")));
        setStyleSheet(QStringLiteral("#cameraDialog{background:white;border-radius:8px;}"));
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(16, 16, 16, 12);
        column->setSpacing(12);
        m_preview = new Preview(this);
        column->addWidget(m_preview, 1);
        auto* row = new QHBoxLayout;
        auto* cancel = new toolkit::TextButton(tr_(QStringLiteral("取消")), this);
        cancel->setObjectName(QStringLiteral("cameraCancel"));
        m_shutter = new toolkit::FilledButton(tr_(QStringLiteral("拍照")), this);
        m_shutter->setObjectName(QStringLiteral("cameraShutter"));
        m_shutter->setEnabled(false);
        for (QPushButton* b : {static_cast<QPushButton*>(cancel), static_cast<QPushButton*>(m_shutter)})
            b->setFont(FontStyleConstant::fontStylew500_16());
        row->addWidget(cancel);
        row->addStretch(1);
        row->addWidget(m_shutter);
        column->addLayout(row);
        connect(cancel, &QPushButton::clicked, this, [this] { toolkit::Navigator::instance().closePopup(this); });
        connect(m_shutter, &QPushButton::clicked, this, [this] { takePicture(); });
        setFocusProxy(m_shutter);

        // The feed's callbacks hold a guarded pointer, which turns null when the dialog is
        // destroyed, so a late call does nothing. Starting comes last because both callbacks rely
        // on widgets made above.
        QPointer<CameraDialog> alive(this);
        m_feed->start(
            [alive](const QImage& frame) {
                if (alive) {
                    alive->m_preview->showFrame(frame);
                    alive->m_shutter->setEnabled(true);
                }
            },
            [alive] {
                if (alive)
                    toolkit::Navigator::instance().closePopup(alive);
            });
    }

    QSize sizeHint() const override
    {
        const QWidget* window = toolkit::Navigator::instance().host();
        // Leaves 32 pixels of the window's width free, up to a limit of 480. A window 430 wide
        // gives 398; less the two side margins of 16 the preview is 366 wide and 274 high, and 40
        // for margins and spacing plus the shutter's height complete the dialog. The 40 must
        // follow the layout values in the constructor.
        const int width = std::min(480, (window ? window->width() : 430) - 32);
        return {width, (width - 32) * 3 / 4 + 16 + 12 + 12 + m_shutter->sizeHint().height()};
    }

private:
    void takePicture()
    {
        QImage picture = m_preview->frame();
        if (picture.isNull())
            return;
        // Only shrinks, never enlarges: 1920x1080 becomes 800x450, while 640x480 is kept as it is.
        if (picture.width() > CameraCapture::maxEdge || picture.height() > CameraCapture::maxEdge)
            picture = picture.scaled(CameraCapture::maxEdge, CameraCapture::maxEdge, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        m_feed.reset();  // the camera's light goes out as the picture is taken
        toolkit::Navigator::instance().closePopup(this, QVariant::fromValue(picture));
    }

    // Owned here, so the feed ends with the dialog at the latest, however the popup was closed.
    std::unique_ptr<CameraFeed> m_feed;
    Preview* m_preview = nullptr;
    toolkit::FilledButton* m_shutter = nullptr;
};

}  // namespace

bool CameraCapture::available()
{
    CameraSource* source = currentSource();
    return source && source->hasCamera();
}

Future<QImage> CameraCapture::capture()
{
    CameraSource* source = currentSource();
    std::unique_ptr<CameraFeed> feed = source ? source->openDefault() : nullptr;
    // Having no camera gives the same null image as a cancelled popup; callers that must tell them
    // apart have to ask available() first.
    if (!feed)
        return Future<QImage>::ready(QImage());
    return toolkit::Navigator::instance().showPopup(new CameraDialog(std::move(feed))).then(nullptr, [](const QVariant& picture) {
        return picture.value<QImage>();
    });
}

QString CameraCapture::savePhoto(const QImage& image)
{
    // Created on the first call and removed with its files when the program ends normally, so a
    // returned path must not be kept beyond the run.
    static QTemporaryDir folder;
    if (image.isNull() || !folder.isValid())
        return {};
    // A fresh UUID for each photo keeps a later one from overwriting an earlier one whose path is
    // still in use.
    const QString path = folder.filePath(QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".jpg"));
    return image.save(path, "JPG", quality) ? path : QString();
}

void CameraCapture::setSourceForTests(std::shared_ptr<CameraSource> source)
{
    testSource() = std::move(source);
}
