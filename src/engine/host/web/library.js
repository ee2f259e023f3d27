// Linked in as a JavaScript library: the pixel ratio SDL sizes the canvas by is the page's choice
// (Module.skyhookDrawingRatio, in pre.js), not always the device's.
mergeInto(LibraryManager.library, {
  emscripten_get_device_pixel_ratio: function () {
    return Module.skyhookDrawingRatio ? Module.skyhookDrawingRatio() : (window.devicePixelRatio || 1);
  },
});
