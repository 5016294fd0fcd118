// Keeps the page's files so that it opens again with the network gone.
// Nothing else is stored and nothing is sent anywhere.
const cacheName = 'trumbel-2';
const files = [
  './', 'index.html', 'trumbel-core.wasm',
  'favicon.png', 'manifest.webmanifest',
  'fonts/trumbel-sans-Regular.ttf', 'fonts/trumbel-sans-Bold.ttf',
  'fonts/trumbel-sans-BoldItalic.ttf',
  'art/image1.png', 'art/image2.png', 'art/image3.png', 'art/image4.png', 'art/image5.png',
  'art/image1@2x.png', 'art/image2@2x.png', 'art/image3@2x.png', 'art/image4@2x.png',
  'art/image5@2x.png',
];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(files)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n !== cacheName).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  event.respondWith(caches.match(event.request, { ignoreSearch: true })
    .then((kept) => kept || fetch(event.request)));
});
