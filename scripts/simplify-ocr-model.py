#!/usr/bin/env python3
"""Writes a copy of a PP-OCR model whose arithmetic is the same with fewer passes over memory.

    scripts/simplify-ocr-model.py SHIPPED.onnx SIMPLER.onnx

The models were exported layer by layer: each convolution is followed by a learnable scale and
shift, a hard swish spelt out as four operations (add 3, clip to 0..6, multiply, divide by 6),
then another scale and shift. ONNX Runtime runs each of those as a pass over the whole feature
map, which costs about a third of the models' time. Every rewrite here is exact algebra:
- a scale or shift right after a convolution goes into its weights and bias;
- x * clip(x + 3, 0, 6) / 6 becomes x * HardSigmoid(x), with alpha 1/6 and beta 1/2;
- a scale after a hard swish goes into the convolution before it, the HardSigmoid's alpha divided
  by it, so that it still sees the unscaled value;
- a scale before a convolution goes into its weights, and a shift into its bias where the
  convolution pads nothing (a padded border would see zeros, not the shift).
Only the order of rounding changes. Nothing is rewritten that does not match exactly.
"""
import collections
import sys

import numpy as np
import onnx
from onnx import helper, numpy_helper


class Graph:
    def __init__(self, model):
        self.model = model
        self.graph = model.graph
        self.constants = {i.name: numpy_helper.to_array(i) for i in self.graph.initializer}
        for node in self.graph.node:
            values = [a for a in node.attribute if a.name == "value"]
            if node.op_type == "Constant" and values:
                self.constants[node.output[0]] = numpy_helper.to_array(values[0].t)
        self.made = 0

    def nodes(self):
        return list(self.graph.node)

    def producers(self):
        return {output: node for node in self.graph.node for output in node.output}

    def consumers(self):
        found = collections.defaultdict(list)
        for node in self.graph.node:
            for name in node.input:
                found[name].append(node)
        for output in self.graph.output:
            found[output.name].append(None)
        return found

    def constant(self, name):
        return self.constants.get(name)

    def scalar(self, name):
        value = self.constant(name)
        return None if value is None or value.size != 1 else float(value.reshape(()))

    def new_constant(self, values, hint):
        self.made += 1
        name = f"{hint}.simplified{self.made}"
        tensor = numpy_helper.from_array(values.astype(np.float32), name)
        self.graph.node.append(helper.make_node("Constant", [], [name], value=tensor))
        self.constants[name] = values.astype(np.float32)
        return name

    def remove(self, doomed):
        doomed_ids = {id(n) for n in doomed}
        kept = [node for node in self.graph.node if id(node) not in doomed_ids]
        del self.graph.node[:]
        self.graph.node.extend(kept)


def attribute(node, name, default=None):
    for a in node.attribute:
        if a.name == name:
            return helper.get_attribute_value(a)
    return default


def scalar_operand(g, node):
    """The other input and the scalar of a Mul or Add by a scalar constant, or None."""
    if node.op_type not in ("Mul", "Add") or len(node.input) != 2:
        return None
    for at in (0, 1):
        value = g.scalar(node.input[at])
        if value is not None and g.scalar(node.input[1 - at]) is None:
            return node.input[1 - at], value
    return None


def weights_and_bias(g, conv):
    weights = g.constant(conv.input[1])
    if weights is None or weights.ndim != 4:
        return None
    bias = g.constant(conv.input[2]) if len(conv.input) > 2 else np.zeros(weights.shape[0])
    return (weights, bias) if bias is not None else None


def set_weights(g, conv, weights, bias):
    conv.input[:] = [conv.input[0], g.new_constant(weights, conv.output[0]),
                     g.new_constant(bias, conv.output[0])]


def only_consumer(consumers, name):
    found = consumers.get(name, [])
    return found[0] if len(found) == 1 else None


def fold_into_conv_before(g):
    """Conv -> (Mul or Add by a scalar): into the convolution's weights and bias."""
    consumers = g.consumers()
    for conv in g.nodes():
        if conv.op_type != "Conv":
            continue
        follower = only_consumer(consumers, conv.output[0])
        operand = scalar_operand(g, follower) if follower is not None else None
        parts = weights_and_bias(g, conv)
        if operand is None or parts is None:
            continue
        weights, bias = parts
        value = operand[1]
        if follower.op_type == "Mul":
            set_weights(g, conv, weights * value, bias * value)
        else:
            set_weights(g, conv, weights, bias + value)
        conv.output[0] = follower.output[0]
        g.remove([follower])
        return True
    return False


def clip_range(g, clip):
    if len(clip.input) >= 3:
        return g.scalar(clip.input[1]), g.scalar(clip.input[2])
    return attribute(clip, "min"), attribute(clip, "max")


def spell_hard_swish_shorter(g):
    """x * clip(x + 3, 0, 6) / 6  ->  x * HardSigmoid(x)"""
    producers, consumers = g.producers(), g.consumers()
    for clip in g.nodes():
        if clip.op_type != "Clip":
            continue
        add = producers.get(clip.input[0])
        operand = scalar_operand(g, add) if add is not None else None
        if operand is None or add.op_type != "Add" or operand[1] != 3.0:
            continue
        if only_consumer(consumers, add.output[0]) is not clip or clip_range(g, clip) != (0.0, 6.0):
            continue
        x = operand[0]
        mul = only_consumer(consumers, clip.output[0])
        if mul is None or mul.op_type != "Mul" or sorted(mul.input) != sorted([x, clip.output[0]]):
            continue
        div = only_consumer(consumers, mul.output[0])
        if div is None or div.op_type != "Div" or div.input[0] != mul.output[0]:
            continue
        if g.scalar(div.input[1]) != 6.0:
            continue
        sigmoid = helper.make_node("HardSigmoid", [x], [clip.output[0]], alpha=1 / 6, beta=0.5)
        product = helper.make_node("Mul", [x, clip.output[0]], [div.output[0]])
        g.remove([add, clip, mul, div])
        g.graph.node.extend([sigmoid, product])
        return True
    return False


def fold_scale_after_hard_swish(g):
    """Conv -> x * HardSigmoid(x) -> Mul by s: the convolution gives s*x, the HardSigmoid's
    alpha is divided by s."""
    producers, consumers = g.producers(), g.consumers()
    for scale in g.nodes():
        operand = scalar_operand(g, scale)
        if operand is None or scale.op_type != "Mul" or operand[1] == 0.0:
            continue
        product = producers.get(operand[0])
        if product is None or product.op_type != "Mul" or len(product.input) != 2:
            continue
        if only_consumer(consumers, product.output[0]) is not scale:
            continue
        sigmoid = next((producers.get(i) for i in product.input
                        if producers.get(i) is not None
                        and producers[i].op_type == "HardSigmoid"), None)
        if sigmoid is None or only_consumer(consumers, sigmoid.output[0]) is not product:
            continue
        x = sigmoid.input[0]
        if sorted(product.input) != sorted([x, sigmoid.output[0]]):
            continue
        conv = producers.get(x)
        parts = weights_and_bias(g, conv) if conv is not None and conv.op_type == "Conv" else None
        if parts is None or {id(n) for n in consumers[x]} != {id(sigmoid), id(product)}:
            continue
        s = operand[1]
        set_weights(g, conv, parts[0] * s, parts[1] * s)
        alpha = attribute(sigmoid, "alpha", 0.2) / s
        beta = attribute(sigmoid, "beta", 0.5)
        del sigmoid.attribute[:]
        sigmoid.attribute.extend([helper.make_attribute("alpha", alpha),
                                  helper.make_attribute("beta", beta)])
        product.output[0] = scale.output[0]
        g.remove([scale])
        return True
    return False


def pads_nothing(conv):
    return not any(attribute(conv, "pads", [0])) and attribute(conv, "auto_pad", b"NOTSET") in (
        b"NOTSET", b"VALID", "NOTSET", "VALID")


def fold_into_conv_after(g):
    """(Mul or Add by a scalar) -> Convs: into each convolution's weights, or its bias where it
    pads nothing."""
    consumers = g.consumers()
    for node in g.nodes():
        operand = scalar_operand(g, node)
        if operand is None:
            continue
        convs = consumers.get(node.output[0], [])
        if not convs or any(c is None or c.op_type != "Conv" or c.input[0] != node.output[0]
                            or weights_and_bias(g, c) is None for c in convs):
            continue
        if node.op_type == "Add" and not all(pads_nothing(c) for c in convs):
            continue
        for conv in convs:
            weights, bias = weights_and_bias(g, conv)
            if node.op_type == "Mul":
                set_weights(g, conv, weights * operand[1], bias)
            else:
                set_weights(g, conv, weights, bias + operand[1] * weights.sum(axis=(1, 2, 3)))
            conv.input[0] = operand[0]
        g.remove([node])
        return True
    return False


def drop_unused(g):
    needed = {o.name for o in g.graph.output}
    kept = []
    for node in reversed(g.nodes()):
        if any(o in needed for o in node.output):
            kept.append(node)
            needed.update(node.input)
    del g.graph.node[:]
    g.graph.node.extend(reversed(kept))
    unused = [i for i in g.graph.initializer if i.name not in needed]
    for initializer in unused:
        g.graph.initializer.remove(initializer)


def sort_topologically(g):
    known = {i.name for i in g.graph.input} | {i.name for i in g.graph.initializer} | {""}
    ordered, pending = [], g.nodes()
    while pending:
        ready = [n for n in pending if all(i in known for i in n.input)]
        if not ready:
            raise SystemExit("simplify-ocr-model.py: the model's graph has a cycle")
        for node in ready:
            known.update(node.output)
        ordered.extend(ready)
        ready_ids = {id(n) for n in ready}
        pending = [n for n in pending if id(n) not in ready_ids]
    del g.graph.node[:]
    g.graph.node.extend(ordered)


def main():
    if len(sys.argv) != 3:
        raise SystemExit("usage: simplify-ocr-model.py SHIPPED.onnx SIMPLER.onnx")
    model = onnx.load(sys.argv[1])
    g = Graph(model)
    for rewrite in (spell_hard_swish_shorter, fold_into_conv_before, fold_scale_after_hard_swish,
                    fold_into_conv_after):
        while rewrite(g):
            pass
    sort_topologically(g)
    drop_unused(g)
    onnx.checker.check_model(model)
    onnx.save(model, sys.argv[2])


if __name__ == "__main__":
    main()
