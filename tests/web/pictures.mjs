// Pictures compared pixel for pixel: read from PNG files or cut from
// screenshots, and, for a person to look at, written out beside a picture of
// where two of them differ.
import { mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { dirname } from 'node:path';
import { PNG } from 'pngjs';

// A picture: width x height pixels as 0xRRGGBB, rows from the top.
export function picture(width, height, colourAt) {
  const pixels = new Uint32Array(width * height);
  for (let y = 0; y < height; ++y) {
    for (let x = 0; x < width; ++x) pixels[y * width + x] = colourAt(x, y);
  }
  return { width, height, pixels, at: (x, y) => pixels[y * width + x] };
}

// The part of an image (anything with at(x, y)) inside rect.
export const crop = (image, rect) => picture(rect.width, rect.height, (x, y) => image.at(rect.x + x, rect.y + y));

export function readPicture(path) {
  const png = PNG.sync.read(readFileSync(path));
  const d = png.data;
  return picture(png.width, png.height, (x, y) => {
    const i = (y * png.width + x) * 4;
    return (d[i] << 16) | (d[i + 1] << 8) | d[i + 2];
  });
}

export function writePicture(path, pic) {
  const png = new PNG({ width: pic.width, height: pic.height });
  for (let i = 0; i < pic.pixels.length; ++i) {
    png.data[i * 4] = pic.pixels[i] >>> 16;
    png.data[i * 4 + 1] = (pic.pixels[i] >>> 8) & 255;
    png.data[i * 4 + 2] = pic.pixels[i] & 255;
    png.data[i * 4 + 3] = 255;
  }
  mkdirSync(dirname(path), { recursive: true });
  writeFileSync(path, PNG.sync.write(png));
}

const hex = (colour) => `#${colour.toString(16).padStart(6, '0')}`;
// Where two pictures agree, the diff picture shows the first one faded;
// where they differ, red.
const faded = (colour) => [16, 8, 0].reduce((sum, shift) => {
  const channel = (colour >>> shift) & 255;
  return sum | ((channel + 3 * 255) >> 2) << shift;
}, 0);
const DIFFERENT = 0xff0000;

// Compares a and b pixel for pixel and writes both, and the diff picture, as
// `${base}-${names[0]}.png`, `${base}-${names[1]}.png` and `${base}-diff.png`.
// Returns '' when they are the same, else what differs: the sizes, or the
// number of differing pixels and the first few of them in reading order.
export function differences(base, a, b, names) {
  writePicture(`${base}-${names[0]}.png`, a);
  writePicture(`${base}-${names[1]}.png`, b);
  // No diff picture of an earlier run stays to mislead.
  rmSync(`${base}-diff.png`, { force: true });
  if (a.width !== b.width || a.height !== b.height) {
    return `${names[0]} is ${a.width} x ${a.height}, ${names[1]} ${b.width} x ${b.height} (pictures in ${base}-*.png)`;
  }
  const first = [];
  let count = 0;
  const diff = picture(a.width, a.height, (x, y) => {
    if (a.at(x, y) === b.at(x, y)) return faded(a.at(x, y));
    if (++count <= 8) first.push(`(${x}, ${y}) ${names[0]} ${hex(a.at(x, y))} ${names[1]} ${hex(b.at(x, y))}`);
    return DIFFERENT;
  });
  if (count === 0) return '';
  writePicture(`${base}-diff.png`, diff);
  return `${count} pixels differ, first ${first.join(', ')}; pictures in ${base}-{${names.join(',')},diff}.png`;
}
