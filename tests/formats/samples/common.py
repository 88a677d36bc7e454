"""What every group of samples shares: the block size, the key bytes that locking puts behind
a file's end, and ways to pick a sample of a wanted length or ending."""


BLOCK_SIZE = 4096


def key_byte(lock, offset):
    key = (lock * 256)[:256]
    return key[(offset % BLOCK_SIZE + 1) % 256]


def ends_in_key_bytes(data, count, lock):
    return all(data[o] == key_byte(lock, o) for o in range(len(data) - count, len(data)))


def text(lines):
    return "".join(f"line {n}: the quick brown fox\n" for n in range(lines)).encode()


def first(make, accept):
    return next(data for data in map(make, range(BLOCK_SIZE + 256)) if accept(data))


def whole_blocks(data):
    return len(data) % BLOCK_SIZE == 0
