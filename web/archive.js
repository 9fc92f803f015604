'use strict';
// The class's files as one archive file, to move a class to another computer: a ZIP file
// whose entries are stored as they are, each with its CRC-32. Reading one checks it whole
// (its structure, every checksum and size, only the teacher's names) before anything is used:
// a damaged or foreign file is refused with the reason, in words for the teacher. An archive
// packed anew by another ZIP program may hold deflated entries: fflate (fflate.js, from
// web/package.json) inflates them.
const ParadeArchive = (function () {
  // The teacher's files beneath the root: the register, the results, answer logs and notes of
  // answers not kept of pupils 1..35 (35 is game 3's without a pupil), the settings and the
  // user number. Not the pictures, the printouts or the hand-off file of a game being played.
  const kPupilFile = /^data\/([1-9]|[12][0-9]|3[0-5])\.(dat|log|onv)$/;
  const kNameRecordLength = 30;
  const kMaxPupils = 34;
  // What a class's file can grow to; a larger one is not one of ours.
  const kLargest = {
    'naam.dat': kNameRecordLength * kMaxPupils,
    'parade.ini': 64 * 1024,
    'VOLID': 1024,
    dat: 1024 * 1024,
    log: 8 * 1024 * 1024,
    onv: 64 * 1024,
  };
  const kLargestArchive = 64 * 1024 * 1024;

  const kLocalHeader = 0x04034b50;
  const kCentralHeader = 0x02014b50;
  const kEndOfDirectory = 0x06054b50;
  const kStored = 0;
  const kDeflated = 8;
  const kUtf8Names = 0x0800;

  class ArchiveError extends Error {}

  function isTeacherFile(name) {
    return name === 'naam.dat' || name === 'parade.ini' || name === 'VOLID' ||
      kPupilFile.test(name);
  }

  function largestSize(name) {
    if (name in kLargest) return kLargest[name];
    return kLargest[name.slice(name.lastIndexOf('.') + 1)];
  }

  const crcTable = (() => {
    const table = new Uint32Array(256);
    for (let n = 0; n < 256; ++n) {
      let c = n;
      for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
      table[n] = c >>> 0;
    }
    return table;
  })();

  function crc32(bytes) {
    let crc = 0xffffffff;
    for (let i = 0; i < bytes.length; ++i) crc = crcTable[(crc ^ bytes[i]) & 0xff] ^ (crc >>> 8);
    return (crc ^ 0xffffffff) >>> 0;
  }

  // The date and time fields of an entry (local time, two-second steps).
  function dosDateTime(date) {
    const time = (date.getHours() << 11) | (date.getMinutes() << 5) | (date.getSeconds() >> 1);
    const day = ((date.getFullYear() - 1980) << 9) | ((date.getMonth() + 1) << 5) | date.getDate();
    return { time, day };
  }

  // files: [{ name, bytes }] -> the bytes of the archive.
  function write(files, date) {
    const encoder = new TextEncoder();
    const stamp = dosDateTime(date);
    const parts = [];
    const directory = [];
    let offset = 0;
    for (const file of files) {
      const name = encoder.encode(file.name);
      const crc = crc32(file.bytes);
      const header = (signature, extra) => {
        const view = new DataView(new ArrayBuffer(extra ? 46 : 30));
        let at = 0;
        const u16 = (value) => { view.setUint16(at, value, true); at += 2; };
        const u32 = (value) => { view.setUint32(at, value, true); at += 4; };
        u32(signature);
        if (extra) u16(20);  // made by
        u16(20); u16(kUtf8Names); u16(kStored); u16(stamp.time); u16(stamp.day);
        u32(crc); u32(file.bytes.length); u32(file.bytes.length); u16(name.length); u16(0);
        if (extra) { u16(0); u16(0); u16(0); u32(0); u32(offset); }
        return new Uint8Array(view.buffer);
      };
      const local = header(kLocalHeader, false);
      parts.push(local, name, file.bytes);
      directory.push(header(kCentralHeader, true), name);
      offset += local.length + name.length + file.bytes.length;
    }
    const directorySize = directory.reduce((sum, part) => sum + part.length, 0);
    const end = new DataView(new ArrayBuffer(22));
    end.setUint32(0, kEndOfDirectory, true);
    end.setUint16(8, files.length, true);
    end.setUint16(10, files.length, true);
    end.setUint32(12, directorySize, true);
    end.setUint32(16, offset, true);
    const all = [...parts, ...directory, new Uint8Array(end.buffer)];
    const out = new Uint8Array(all.reduce((sum, part) => sum + part.length, 0));
    let at = 0;
    for (const part of all) { out.set(part, at); at += part.length; }
    return out;
  }

  // Deflated bytes -> what they hold, at most `size` bytes: fed to fflate's inflater a little
  // at a time, so that an entry that holds more than its directory says is refused as soon as
  // it does, and never fills the memory first.
  const kInflateStep = 1024;
  function inflate(packed, size, name) {
    const content = new Uint8Array(size);
    let length = 0;
    let ended = false;
    const inflater = new fflate.Inflate((chunk, final) => {
      if (length + chunk.length > size) {
        throw new ArchiveError(`${name} is beschadigd (groter dan het bestand zegt)`);
      }
      content.set(chunk, length);
      length += chunk.length;
      ended = final;
    });
    try {
      for (let at = 0; at < packed.length; at += kInflateStep) {
        inflater.push(packed.subarray(at, at + kInflateStep), at + kInflateStep >= packed.length);
      }
    } catch (error) {
      if (error instanceof ArchiveError) throw error;
      throw new ArchiveError(`${name} is beschadigd`);
    }
    if (!ended || length !== size) throw new ArchiveError(`${name} is beschadigd`);
    return content;
  }

  // The bytes of an archive -> [{ name, bytes }], or an ArchiveError. Entries for folders
  // ("data/") are let through, as other ZIP programs write them.
  async function read(bytes) {
    const broken = new ArchiveError('het bestand is beschadigd of is geen bestand van de Wimpelparade');
    if (bytes.length > kLargestArchive) throw new ArchiveError('het bestand is te groot');
    if (bytes.length < 22) throw broken;
    const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
    // The end record, after which only its comment may follow.
    let end = -1;
    for (let at = bytes.length - 22; at >= Math.max(0, bytes.length - 22 - 65535); --at) {
      if (view.getUint32(at, true) === kEndOfDirectory &&
          at + 22 + view.getUint16(at + 20, true) === bytes.length) {
        end = at;
        break;
      }
    }
    if (end < 0) throw broken;
    const count = view.getUint16(end + 10, true);
    const directorySize = view.getUint32(end + 12, true);
    const directoryStart = view.getUint32(end + 16, true);
    if (view.getUint16(end + 4, true) !== 0 || view.getUint16(end + 8, true) !== count ||
        directoryStart + directorySize !== end) {
      throw broken;
    }
    const decoder = new TextDecoder('utf-8', { fatal: true });
    const files = [];
    const seen = new Set();
    let at = directoryStart;
    for (let i = 0; i < count; ++i) {
      if (at + 46 > end || view.getUint32(at, true) !== kCentralHeader) throw broken;
      const flags = view.getUint16(at + 8, true);
      const method = view.getUint16(at + 10, true);
      const crc = view.getUint32(at + 16, true);
      const packedSize = view.getUint32(at + 20, true);
      const size = view.getUint32(at + 24, true);
      const nameLength = view.getUint16(at + 28, true);
      const extraLength = view.getUint16(at + 30, true);
      const commentLength = view.getUint16(at + 32, true);
      const localAt = view.getUint32(at + 42, true);
      if (at + 46 + nameLength > end) throw broken;
      let name;
      try {
        name = decoder.decode(bytes.subarray(at + 46, at + 46 + nameLength));
      } catch {
        throw broken;
      }
      at += 46 + nameLength + extraLength + commentLength;
      if (name === 'data/') continue;
      if (!isTeacherFile(name)) {
        throw new ArchiveError(`er staat een bestand in dat er niet in hoort (${name})`);
      }
      if (seen.has(name)) throw new ArchiveError(`${name} staat er twee keer in`);
      seen.add(name);
      if (flags & 1) throw new ArchiveError('het bestand is versleuteld');
      if (method !== kStored && method !== kDeflated) throw broken;
      if (size > largestSize(name)) throw new ArchiveError(`${name} is te groot`);
      // The entry itself, with the name and sizes its directory entry gives.
      if (localAt + 30 > directoryStart || view.getUint32(localAt, true) !== kLocalHeader ||
          view.getUint16(localAt + 8, true) !== method) {
        throw broken;
      }
      const dataAt = localAt + 30 + view.getUint16(localAt + 26, true) +
        view.getUint16(localAt + 28, true);
      const localName = bytes.subarray(localAt + 30, localAt + 30 + view.getUint16(localAt + 26, true));
      if (dataAt + packedSize > directoryStart || decoder.decode(localName) !== name) throw broken;
      const packed = bytes.slice(dataAt, dataAt + packedSize);
      const content = method === kStored ? packed : inflate(packed, size, name);
      if (content.length !== size || crc32(content) !== crc) {
        throw new ArchiveError(`${name} is beschadigd (de controle klopt niet)`);
      }
      files.push({ name, bytes: content });
    }
    if (at !== end) throw broken;
    if (files.length === 0) throw new ArchiveError('er staan geen bestanden van de klas in');
    const names = files.find((file) => file.name === 'naam.dat');
    if (names && names.bytes.length % kNameRecordLength !== 0) {
      throw new ArchiveError('naam.dat is beschadigd (geen hele namen)');
    }
    return files;
  }

  return { ArchiveError, isTeacherFile, read, write, crc32 };
})();
