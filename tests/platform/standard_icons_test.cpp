// The style's standard icons are made when first needed, and are then the style's own.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QMenuBar>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleFactory>

#include <memory>

#include "platform/standard_icons.h"

namespace rokuro {
namespace {

bool ImagePluginsLoaded() {
  QFile maps("/proc/self/maps");
  return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/imageformats/");
}

// A menu bar asks for its extension button's icon when it is made; reading that icon from its file
// would load every image-format plug-in.
TEST(StandardIcons, AreReadOnlyWhenFirstNeededAndAreTheStylesOwn) {
  ASSERT_FALSE(ImagePluginsLoaded()) << "something before the test read an image file";
  const QString styleName = QApplication::style()->name();
  DeferStandardIcons();
  const auto* proxy = qobject_cast<QProxyStyle*>(QApplication::style());
  ASSERT_NE(proxy, nullptr);
  EXPECT_EQ(proxy->baseStyle()->name(), styleName);
  {
    QMenuBar bar;
    bar.addMenu("M");
    EXPECT_GT(bar.sizeHint().height(), 0);
  }
  EXPECT_FALSE(ImagePluginsLoaded());

  std::unique_ptr<QStyle> plain(QStyleFactory::create(styleName));
  for (const QStyle::StandardPixmap which :
       {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_MessageBoxWarning, QStyle::SP_DialogOkButton}) {
    const QIcon deferred = QApplication::style()->standardIcon(which);
    const QIcon own = plain->standardIcon(which);
    EXPECT_EQ(deferred.isNull(), own.isNull()) << which;
    EXPECT_EQ(deferred.availableSizes(), own.availableSizes()) << which;
    EXPECT_EQ(deferred.pixmap(32).toImage(), own.pixmap(32).toImage()) << which;
    EXPECT_EQ(deferred.pixmap(16, QIcon::Disabled).toImage(), own.pixmap(16, QIcon::Disabled).toImage()) << which;
  }
}

}  // namespace
}  // namespace rokuro
