// The layer's imports (declared in page.h), bound to the desktop the page
// script draws (page/desktop.js). Linked into the program with --js-library.
mergeInto(LibraryManager.library, {
  flinkor_top_level_create: function (id, owner, x, y, width, height, edge, caption, closeBox, title) {
    FlinkorDesktop.createTopLevel(id, owner, x, y, width, height, edge, caption, closeBox !== 0,
                                  UTF8ToString(title));
  },
  flinkor_child_create: function (id, parent, x, y, width, height) {
    FlinkorDesktop.createChild(id, parent, x, y, width, height);
  },
  flinkor_window_show: function (id, visible) { FlinkorDesktop.show(id, visible !== 0); },
  flinkor_window_enable: function (id, enabled) { FlinkorDesktop.enable(id, enabled !== 0); },
  flinkor_window_destroy: function (id) { FlinkorDesktop.destroy(id); },
  flinkor_desktop_width: function () { return FlinkorDesktop.size().width; },
  flinkor_desktop_height: function () { return FlinkorDesktop.size().height; },
  flinkor_frame_left: function (id) { return FlinkorDesktop.frameOrigin(id).x; },
  flinkor_frame_top: function (id) { return FlinkorDesktop.frameOrigin(id).y; },
  flinkor_present: function (id, pixels, stride, left, top, right, bottom) {
    FlinkorDesktop.present(id, HEAPU8.buffer, pixels, stride, left, top, right, bottom);
  },
  flinkor_painted: function (id) { FlinkorDesktop.painted(id); },
  flinkor_next_input: function (out) {
    const event = FlinkorDesktop.nextInput();
    if (!event) {
      return 0;
    }
    HEAP32.set(event, out >> 2);
    return 1;
  },
  flinkor_wait_input__deps: ['$Asyncify'],
  flinkor_wait_input: function () {
    return Asyncify.handleSleep(function (wakeUp) { FlinkorDesktop.waitForInput(wakeUp); });
  },
  flinkor_now: function () { return performance.now(); },
});
