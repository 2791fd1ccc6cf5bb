/* The least a program does to say what `memtool info` says of a sheet: it reads the file, decodes
 * the header's name, corners and spacing and every cell's first four characters, and prints the
 * same lines, the datum's among them, which it looks for beside the sheet as memtool does.
 * bench/memtool-process.sh times memtool's start and info beside it and checks that both print
 * the same. It reads sheets whose fields start with four digits or a minus sign and that have no
 * .datum file, as the samples do. */

#include <fcntl.h>
#include <iconv.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

static char bytes[256 * 1024];

/* count digits from 1-based character `first` of the header, as a number */
static long number(const char* header, int first, int count) {
    long value = 0;
    for (int k = first - 1; k < first - 1 + count; ++k) {
        value = 10 * value + (header[k] - '0');
    }
    return value;
}

static long seconds(long dms) {
    return dms / 10000 * 3600 + dms / 100 % 100 * 60 + dms % 100;
}

static void dms(char* out, long s, char sign) {
    sprintf(out, "%ld°%02ld′%02ld″%c", s / 3600, s / 60 % 60, s % 60, sign);
}

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: sheet-info SHEET\n");
        return 2;
    }
    int file = open(argv[1], O_RDONLY);
    if (file < 0) {
        perror(argv[1]);
        return 1;
    }
    size_t size = 0;
    ssize_t got;
    while (size < sizeof bytes && (got = read(file, bytes + size, sizeof bytes - size)) > 0) {
        size += (size_t)got;
    }
    close(file);

    const char* header = bytes;
    const char* line = memchr(bytes, '\n', size) + 1;

    /* The name: ten characters from the 59th, the blanks after it left out. */
    char name[64] = {0};
    iconv_t toUtf8 = iconv_open("UTF-8", "CP932");
    char* in = (char*)header + 58;
    size_t inLeft = 20;
    char* out = name;
    size_t outLeft = sizeof name - 1;
    iconv(toUtf8, &in, &inLeft, &out, &outLeft);
    int characters = 0;
    for (char* c = name; *c; ++c) {
        if (((unsigned char)*c & 0xC0) != 0x80 && ++characters > 10) {
            *c = 0;
            break;
        }
    }
    for (size_t n = strlen(name); n > 0 && name[n - 1] == ' '; --n) {
        name[n - 1] = 0;
    }

    long south = seconds(number(header, 31, 6)), west = seconds(number(header, 37, 7));
    long north = seconds(number(header, 45, 6)), east = seconds(number(header, 51, 7));

    int highest = 0, lowest = 4000, withoutData = 0;
    for (int row = 0; row < 200; ++row) {
        const char* field = line + 9;
        for (int column = 0; column < 200; ++column, field += 5) {
            int metres = field[0] == '-' ? -1
                                         : (field[0] - '0') * 1000 + (field[1] - '0') * 100 +
                                               (field[2] - '0') * 10 + (field[3] - '0');
            highest = metres > highest ? metres : highest;
            lowest = metres < 1 ? 0 : metres < lowest ? metres : lowest;
            withoutData += metres < 0;
        }
        line = memchr(line, '\n', size - (size_t)(line - bytes)) + 1;
    }

    /* The datum file's name: the sheet's with .datum for its extension. */
    char datumFile[4096];
    const char* slash = strrchr(argv[1], '/');
    const char* dot = strrchr(slash ? slash + 1 : argv[1], '.');
    size_t stem = dot && dot != (slash ? slash + 1 : argv[1]) ? (size_t)(dot - argv[1])
                                                               : strlen(argv[1]);
    snprintf(datumFile, sizeof datumFile, "%.*s.datum", (int)stem, argv[1]);
    struct stat datumStatus;
    if (lstat(datumFile, &datumStatus) == 0) {
        fprintf(stderr, "sheet-info: %s: only sheets without a datum file are read\n", datumFile);
        return 2;
    }

    char sw[2][32], ne[2][32];
    dms(sw[0], south, 'N');
    dms(sw[1], west, 'E');
    dms(ne[0], north, 'N');
    dms(ne[1], east, 'E');
    printf("%s\n  place name    %s\n  sheet code    %.6s\n"
           "  south-west    %s %s  (%.6f, %.6f)\n  north-east    %s %s  (%.6f, %.6f)\n"
           "  datum         Tokyo (EPSG:4301), the old sheets' datum (no %s)\n"
           "  cell spacing  %g″ × %g″ (longitude × latitude)\n"
           "  highest       %d m\n  lowest        %d m\n  without data  %d cells\n",
           argv[1], name, header, sw[0], sw[1], south / 3600.0, west / 3600.0, ne[0], ne[1],
           north / 3600.0, east / 3600.0, datumFile, (float)((east - west) / 200.0),
           (float)((north - south) / 200.0), highest, lowest, withoutData);
    return 0;
}
