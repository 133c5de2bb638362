// node gzip.mjs FILE...: writes FILE.gz beside each file, gzip at its best compression and with
// no name or time in it, so that the same file always gives the same bytes.
import {readFileSync, writeFileSync} from 'node:fs';
import {constants, gzipSync} from 'node:zlib';

for (const file of process.argv.slice(2)) {
  writeFileSync(`${file}.gz`, gzipSync(readFileSync(file), {level: constants.Z_BEST_COMPRESSION}));
}
