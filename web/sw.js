// The page's service worker: this build's files are kept on the first visit and served from that copy
// afterwards, with the network or without it. Its file list and name come from web/version.mjs; a new
// build brings a new list, which replaces the old copy whole the next time the page is opened.
"use strict";
const BUILD = "skyhook-__BUILD__";
const FILES = __FILES__;

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(BUILD).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith("skyhook-") && n !== BUILD).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  // Every address of the page (its query is the game's flags) is this build's one page.
  const page = request.mode === "navigate";
  event.respondWith(caches.open(BUILD)
    .then((cache) => cache.match(page ? "./" : request, { ignoreSearch: page }))
    .then((kept) => kept || fetch(request)));
});
