<?xml version="1.0" encoding="UTF-8"?>
<!--
  Draws the graphical view's export (a diagram document of the nodes around the current
  node) as an SVG picture for partially sighted readers: large bold text, thick lines and
  strong contrast. Each node is a labelled box at its location; nodes without a location
  are set out in a grid below the placed ones. Each connection is a line with its
  relationship text near the node it leaves (left out where it only restates the connection
  the other way round), and arrowheads, triangles and diamonds show
  navigability, generalization, aggregation and composition. Every box carries a title and
  a description, so the picture itself can be read by assistive technology.

  Parameters: scheme ("light" or "dark") and highlight (the id of a node to draw
  highlighted; its first box gets the SVG id "highlight").
-->
<xsl:stylesheet version="1.0"
                xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
                xmlns="http://www.w3.org/2000/svg">
  <xsl:output method="xml" encoding="UTF-8" indent="no"/>

  <xsl:param name="scheme" select="'light'"/>
  <xsl:param name="highlight" select="''"/>

  <xsl:key name="node" match="/diagram/node" use="@id"/>

  <!-- Sizes in pixels at 100 %. -->
  <xsl:variable name="fontSize" select="20"/>
  <xsl:variable name="charWidth" select="12.5"/>
  <xsl:variable name="boxHeight" select="64"/>
  <xsl:variable name="minBoxWidth" select="120"/>
  <xsl:variable name="lineWidth" select="3"/>
  <xsl:variable name="margin" select="40"/>
  <xsl:variable name="gridColumns" select="5"/>
  <!-- Locations are spread apart: the large text makes boxes wider than the shapes they
       stood for. -->
  <xsl:variable name="spread" select="1.6"/>
  <xsl:variable name="typeSize" select="16"/>
  <xsl:variable name="typeCharWidth" select="9.5"/>
  <xsl:variable name="cellWidth" select="340"/>
  <xsl:variable name="cellHeight" select="130"/>

  <xsl:variable name="dark" select="$scheme = 'dark'"/>
  <xsl:variable name="ground"><xsl:choose><xsl:when test="$dark">#000000</xsl:when><xsl:otherwise>#ffffff</xsl:otherwise></xsl:choose></xsl:variable>
  <xsl:variable name="ink"><xsl:choose><xsl:when test="$dark">#ffffff</xsl:when><xsl:otherwise>#000000</xsl:otherwise></xsl:choose></xsl:variable>
  <xsl:variable name="lineInk"><xsl:choose><xsl:when test="$dark">#ffff00</xsl:when><xsl:otherwise>#000000</xsl:otherwise></xsl:choose></xsl:variable>
  <xsl:variable name="boxFill"><xsl:choose><xsl:when test="$dark">#000000</xsl:when><xsl:otherwise>#ffffff</xsl:otherwise></xsl:choose></xsl:variable>
  <xsl:variable name="highlightFill"><xsl:choose><xsl:when test="$dark">#0000a0</xsl:when><xsl:otherwise>#ffff00</xsl:otherwise></xsl:choose></xsl:variable>
  <xsl:variable name="highlightInk"><xsl:choose><xsl:when test="$dark">#00ffff</xsl:when><xsl:otherwise>#0000c0</xsl:otherwise></xsl:choose></xsl:variable>

  <xsl:variable name="nodes" select="/diagram/node"/>
  <xsl:variable name="placed" select="$nodes[location]"/>
  <xsl:variable name="unplaced" select="$nodes[not(location)]"/>

  <!-- The placed nodes' extent. -->
  <xsl:variable name="placedLeft">
    <xsl:for-each select="$placed"><xsl:sort select="location/@x" data-type="number"/>
      <xsl:if test="position() = 1"><xsl:value-of select="location/@x * $spread"/></xsl:if>
    </xsl:for-each>
  </xsl:variable>
  <xsl:variable name="placedTop">
    <xsl:for-each select="$placed"><xsl:sort select="location/@y" data-type="number"/>
      <xsl:if test="position() = 1"><xsl:value-of select="location/@y * $spread"/></xsl:if>
    </xsl:for-each>
  </xsl:variable>
  <xsl:variable name="placedRight">
    <xsl:for-each select="$placed">
      <!-- The name's length bounds the box's width from above (the type line is shorter than
           "name: type"). -->
      <xsl:sort select="location/@x * $spread + string-length(@name) * $charWidth" data-type="number" order="descending"/>
      <xsl:if test="position() = 1">
        <xsl:value-of select="location/@x * $spread + 32 + string-length(@name) * $charWidth"/>
      </xsl:if>
    </xsl:for-each>
  </xsl:variable>
  <xsl:variable name="placedBottom">
    <xsl:for-each select="$placed"><xsl:sort select="location/@y" data-type="number" order="descending"/>
      <xsl:if test="position() = 1"><xsl:value-of select="location/@y * $spread + $boxHeight"/></xsl:if>
    </xsl:for-each>
  </xsl:variable>
  <xsl:variable name="hasPlaced" select="count($placed) &gt; 0"/>

  <!-- The grid of unplaced nodes starts below the placed ones. -->
  <xsl:variable name="gridLeft">
    <xsl:choose><xsl:when test="$hasPlaced"><xsl:value-of select="$placedLeft"/></xsl:when><xsl:otherwise>0</xsl:otherwise></xsl:choose>
  </xsl:variable>
  <xsl:variable name="gridTop">
    <xsl:choose><xsl:when test="$hasPlaced"><xsl:value-of select="$placedBottom + 80"/></xsl:when><xsl:otherwise>0</xsl:otherwise></xsl:choose>
  </xsl:variable>
  <xsl:variable name="gridRows" select="ceiling(count($unplaced) div $gridColumns)"/>
  <xsl:variable name="widestUnplaced">
    <xsl:for-each select="$unplaced"><xsl:sort select="string-length(@name)" data-type="number" order="descending"/>
      <xsl:if test="position() = 1"><xsl:value-of select="32 + string-length(@name) * $charWidth"/></xsl:if>
    </xsl:for-each>
  </xsl:variable>

  <xsl:variable name="left">
    <xsl:choose><xsl:when test="$hasPlaced"><xsl:value-of select="$placedLeft"/></xsl:when><xsl:otherwise>0</xsl:otherwise></xsl:choose>
  </xsl:variable>
  <xsl:variable name="top">
    <xsl:choose><xsl:when test="$hasPlaced"><xsl:value-of select="$placedTop"/></xsl:when><xsl:otherwise>0</xsl:otherwise></xsl:choose>
  </xsl:variable>
  <xsl:variable name="right">
    <xsl:variable name="gridRight">
      <xsl:choose>
        <xsl:when test="count($unplaced) = 0"><xsl:value-of select="$left"/></xsl:when>
        <xsl:otherwise>
          <xsl:value-of select="$gridLeft + ($gridColumns - 1) * $cellWidth * number(count($unplaced) &gt;= $gridColumns)
                                + (count($unplaced) - 1) * $cellWidth * number(count($unplaced) &lt; $gridColumns)
                                + $widestUnplaced"/>
        </xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <xsl:choose>
      <xsl:when test="$hasPlaced and $placedRight &gt; $gridRight"><xsl:value-of select="$placedRight"/></xsl:when>
      <xsl:otherwise><xsl:value-of select="$gridRight"/></xsl:otherwise>
    </xsl:choose>
  </xsl:variable>
  <xsl:variable name="bottom">
    <xsl:choose>
      <xsl:when test="count($unplaced) &gt; 0"><xsl:value-of select="$gridTop + ($gridRows - 1) * $cellHeight + $boxHeight"/></xsl:when>
      <xsl:when test="$hasPlaced"><xsl:value-of select="$placedBottom"/></xsl:when>
      <xsl:otherwise>0</xsl:otherwise>
    </xsl:choose>
  </xsl:variable>

  <xsl:variable name="width" select="$right - $left + 2 * $margin"/>
  <xsl:variable name="height" select="$bottom - $top + 2 * $margin"/>

  <xsl:template match="/">
    <svg version="1.1" width="{$width}" height="{$height}" viewBox="{$left - $margin} {$top - $margin} {$width} {$height}"
         font-family="DejaVu Sans, sans-serif" font-size="{$fontSize}">
      <title>
        <xsl:choose>
          <xsl:when test="count($nodes) = 1">1 node</xsl:when>
          <xsl:otherwise><xsl:value-of select="count($nodes)"/> nodes</xsl:otherwise>
        </xsl:choose>
      </title>
      <rect class="ground" x="{$left - $margin}" y="{$top - $margin}" width="{$width}" height="{$height}" fill="{$ground}"/>
      <!-- Four layers, so that a viewer can leave out the texts where they would be too small
           to read: lines, the relationships' texts, boxes, the boxes' texts. -->
      <g id="lines" stroke="{$lineInk}" stroke-width="{$lineWidth}" fill="none">
        <xsl:apply-templates select="$nodes" mode="lines"/>
      </g>
      <g id="relationships" font-size="{$typeSize}" fill="{$ink}">
        <xsl:apply-templates select="$nodes" mode="relationships"/>
      </g>
      <g id="boxes" stroke-width="{$lineWidth}">
        <xsl:apply-templates select="$nodes" mode="box"/>
      </g>
      <g id="labels" text-anchor="middle" fill="{$ink}">
        <xsl:apply-templates select="$nodes" mode="label"/>
      </g>
    </svg>
  </xsl:template>

  <!-- A node's box is worked out where it is needed, with the same plain expressions on the
       node $n each time (select expressions are many times faster in libxslt than a named
       template returning text): its name splits into "name: type" when it ends with its
       type; an unplaced node takes its grid cell.
         first line  substring($n/@name, 1, string-length($n/@name) - (string-length($n/@type) + 2) * $split)
         width       the largest of the name line, the type line (when split) and the minimum
         x, y        the location spread apart, or the cell's corner -->
  <xsl:template match="node" mode="box">
    <xsl:variable name="typeLength" select="string-length(./@type)"/>
    <xsl:variable name="split" select="number(string-length(./@name) &gt; $typeLength + 2
                  and substring(./@name, string-length(./@name) - $typeLength - 1) = concat(': ', ./@type))"/>
    <xsl:variable name="firstLength" select="string-length(./@name) - ($typeLength + 2) * $split"/>
    <xsl:variable name="nameWidth" select="32 + $firstLength * $charWidth"/>
    <xsl:variable name="typeWidth" select="(32 + $typeLength * $typeCharWidth) * $split"/>
    <xsl:variable name="w0" select="$nameWidth * number($nameWidth &gt;= $typeWidth) + $typeWidth * number($nameWidth &lt; $typeWidth)"/>
    <xsl:variable name="w" select="$w0 * number($w0 &gt;= $minBoxWidth) + $minBoxWidth * number($w0 &lt; $minBoxWidth)"/>
    <xsl:variable name="placed" select="number(boolean(./location))"/>
    <xsl:variable name="cell" select="sum(./@cell) - 1"/>
    <xsl:variable name="x" select="sum(./location/@x) * $spread + (1 - $placed) * ($gridLeft + ($cell mod $gridColumns) * $cellWidth)"/>
    <xsl:variable name="y" select="sum(./location/@y) * $spread + (1 - $placed) * ($gridTop + floor($cell div $gridColumns) * $cellHeight)"/>
    <xsl:variable name="lit" select="$highlight != '' and @id = $highlight and generate-id() = generate-id(key('node', @id)[1])"/>
    <g class="node">
      <title><xsl:value-of select="@name"/></title>
      <desc>
        <xsl:value-of select="@type"/>
        <xsl:for-each select="note/text()">
          <xsl:text>. </xsl:text><xsl:value-of select="."/>
        </xsl:for-each>
        <xsl:for-each select="connection[normalize-space(@relationship) != '']">
          <xsl:text>. </xsl:text><xsl:value-of select="@relationship"/>
        </xsl:for-each>
      </desc>
      <xsl:if test="polyline/point">
        <polyline fill="none" stroke="{$lineInk}">
          <xsl:attribute name="points">
            <xsl:for-each select="polyline/point">
              <xsl:if test="position() &gt; 1"><xsl:text> </xsl:text></xsl:if>
              <xsl:value-of select="concat(@x * $spread, ',', @y * $spread)"/>
            </xsl:for-each>
          </xsl:attribute>
        </polyline>
      </xsl:if>
      <rect class="box" x="{$x}" y="{$y}" width="{$w}" height="{$boxHeight}" fill="{$boxFill}" stroke="{$ink}">
        <xsl:if test="contains(@type, 'State') or contains(@type, 'Use Case') or contains(@type, 'UseCase') or contains(@type, 'Activity')">
          <xsl:attribute name="rx">22</xsl:attribute>
        </xsl:if>
      </rect>
      <xsl:if test="$lit">
        <!-- The highlighted node: filled and framed again in a colour of its own. -->
        <rect id="highlight" class="highlight" x="{$x}" y="{$y}" width="{$w}" height="{$boxHeight}"
              fill="{$highlightFill}" stroke="{$highlightInk}" stroke-width="7">
          <xsl:if test="contains(@type, 'State') or contains(@type, 'Use Case') or contains(@type, 'UseCase') or contains(@type, 'Activity')">
            <xsl:attribute name="rx">22</xsl:attribute>
          </xsl:if>
        </rect>
      </xsl:if>
    </g>
  </xsl:template>

  <xsl:template match="node" mode="label">
    <xsl:variable name="typeLength" select="string-length(./@type)"/>
    <xsl:variable name="split" select="number(string-length(./@name) &gt; $typeLength + 2
                  and substring(./@name, string-length(./@name) - $typeLength - 1) = concat(': ', ./@type))"/>
    <xsl:variable name="firstLength" select="string-length(./@name) - ($typeLength + 2) * $split"/>
    <xsl:variable name="nameWidth" select="32 + $firstLength * $charWidth"/>
    <xsl:variable name="typeWidth" select="(32 + $typeLength * $typeCharWidth) * $split"/>
    <xsl:variable name="w0" select="$nameWidth * number($nameWidth &gt;= $typeWidth) + $typeWidth * number($nameWidth &lt; $typeWidth)"/>
    <xsl:variable name="w" select="$w0 * number($w0 &gt;= $minBoxWidth) + $minBoxWidth * number($w0 &lt; $minBoxWidth)"/>
    <xsl:variable name="placed" select="number(boolean(./location))"/>
    <xsl:variable name="cell" select="sum(./@cell) - 1"/>
    <xsl:variable name="x" select="sum(./location/@x) * $spread + (1 - $placed) * ($gridLeft + ($cell mod $gridColumns) * $cellWidth)"/>
    <xsl:variable name="y" select="sum(./location/@y) * $spread + (1 - $placed) * ($gridTop + floor($cell div $gridColumns) * $cellHeight)"/>
    <xsl:variable name="first" select="substring(@name, 1, $firstLength)"/>
    <text class="label" x="{$x + $w div 2}" y="{$y + 27}" font-weight="bold"><xsl:value-of select="$first"/></text>
    <xsl:if test="$split = 1">
      <text class="type" x="{$x + $w div 2}" y="{$y + 52}" font-size="{$typeSize}"><xsl:value-of select="@type"/></text>
    </xsl:if>
  </xsl:template>

  <!-- Lines: each connection to a node that is drawn, and each end of a relationship node. -->
  <xsl:template match="node" mode="lines">
    <xsl:variable name="typeLength" select="string-length(./@type)"/>
    <xsl:variable name="split" select="number(string-length(./@name) &gt; $typeLength + 2
                  and substring(./@name, string-length(./@name) - $typeLength - 1) = concat(': ', ./@type))"/>
    <xsl:variable name="firstLength" select="string-length(./@name) - ($typeLength + 2) * $split"/>
    <xsl:variable name="nameWidth" select="32 + $firstLength * $charWidth"/>
    <xsl:variable name="typeWidth" select="(32 + $typeLength * $typeCharWidth) * $split"/>
    <xsl:variable name="w0" select="$nameWidth * number($nameWidth &gt;= $typeWidth) + $typeWidth * number($nameWidth &lt; $typeWidth)"/>
    <xsl:variable name="w" select="$w0 * number($w0 &gt;= $minBoxWidth) + $minBoxWidth * number($w0 &lt; $minBoxWidth)"/>
    <xsl:variable name="placed" select="number(boolean(./location))"/>
    <xsl:variable name="cell" select="sum(./@cell) - 1"/>
    <xsl:variable name="x" select="sum(./location/@x) * $spread + (1 - $placed) * ($gridLeft + ($cell mod $gridColumns) * $cellWidth)"/>
    <xsl:variable name="y" select="sum(./location/@y) * $spread + (1 - $placed) * ($gridTop + floor($cell div $gridColumns) * $cellHeight)"/>
    <xsl:apply-templates select="connection | connectionEnd" mode="link">
      <xsl:with-param name="cx" select="$x + $w div 2"/>
      <xsl:with-param name="cy" select="$y + $boxHeight div 2"/>
    </xsl:apply-templates>
  </xsl:template>
  <xsl:template match="node" mode="relationships">
    <xsl:if test="connection[normalize-space(@relationship) != ''] or connectionEnd[normalize-space(@multiplicity) != '']">
      <xsl:variable name="typeLength" select="string-length(./@type)"/>
      <xsl:variable name="split" select="number(string-length(./@name) &gt; $typeLength + 2
                    and substring(./@name, string-length(./@name) - $typeLength - 1) = concat(': ', ./@type))"/>
      <xsl:variable name="firstLength" select="string-length(./@name) - ($typeLength + 2) * $split"/>
      <xsl:variable name="nameWidth" select="32 + $firstLength * $charWidth"/>
      <xsl:variable name="typeWidth" select="(32 + $typeLength * $typeCharWidth) * $split"/>
      <xsl:variable name="w0" select="$nameWidth * number($nameWidth &gt;= $typeWidth) + $typeWidth * number($nameWidth &lt; $typeWidth)"/>
      <xsl:variable name="w" select="$w0 * number($w0 &gt;= $minBoxWidth) + $minBoxWidth * number($w0 &lt; $minBoxWidth)"/>
      <xsl:variable name="placed" select="number(boolean(./location))"/>
      <xsl:variable name="cell" select="sum(./@cell) - 1"/>
      <xsl:variable name="x" select="sum(./location/@x) * $spread + (1 - $placed) * ($gridLeft + ($cell mod $gridColumns) * $cellWidth)"/>
      <xsl:variable name="y" select="sum(./location/@y) * $spread + (1 - $placed) * ($gridTop + floor($cell div $gridColumns) * $cellHeight)"/>
      <xsl:apply-templates select="connection | connectionEnd" mode="label">
        <xsl:with-param name="cx" select="$x + $w div 2"/>
        <xsl:with-param name="cy" select="$y + $boxHeight div 2"/>
      </xsl:apply-templates>
    </xsl:if>
  </xsl:template>

  <!-- One line from the centre of the node's box to the edge of the target's box, with the
       mark its kind asks for. -->
  <xsl:template match="connection | connectionEnd" mode="link">
    <xsl:param name="cx"/>
    <xsl:param name="cy"/>
    <xsl:variable name="target" select="key('node', @href)[1]"/>
    <!-- Plain strings made by select expressions: a variable with content would be a tree
         fragment, converted again at every comparison. -->
    <xsl:variable name="aggregate" select="self::connectionEnd and (@aggregation = 'aggregate' or @aggregation = 'shared')"/>
    <xsl:variable name="composite" select="self::connectionEnd and @aggregation = 'composite'"/>
    <xsl:variable name="kind" select="concat(self::connection/@type,
                  substring('composition', 1, 99 * number($composite)),
                  substring('aggregation', 1, 99 * number($aggregate)),
                  substring('navigable', 1, 99 * number(self::connectionEnd and not($composite or $aggregate)
                                                          and @navigable = 'True' and @direction = 'to')))"/>
    <xsl:if test="$target">
      <xsl:variable name="ttypeLength" select="string-length($target/@type)"/>
      <xsl:variable name="tsplit" select="number(string-length($target/@name) &gt; $ttypeLength + 2
                    and substring($target/@name, string-length($target/@name) - $ttypeLength - 1) = concat(': ', $target/@type))"/>
      <xsl:variable name="tfirstLength" select="string-length($target/@name) - ($ttypeLength + 2) * $tsplit"/>
      <xsl:variable name="tnameWidth" select="32 + $tfirstLength * $charWidth"/>
      <xsl:variable name="ttypeWidth" select="(32 + $ttypeLength * $typeCharWidth) * $tsplit"/>
      <xsl:variable name="tw0" select="$tnameWidth * number($tnameWidth &gt;= $ttypeWidth) + $ttypeWidth * number($tnameWidth &lt; $ttypeWidth)"/>
      <xsl:variable name="tw" select="$tw0 * number($tw0 &gt;= $minBoxWidth) + $minBoxWidth * number($tw0 &lt; $minBoxWidth)"/>
      <xsl:variable name="tplaced" select="number(boolean($target/location))"/>
      <xsl:variable name="tcell" select="sum($target/@cell) - 1"/>
      <xsl:variable name="tx" select="sum($target/location/@x) * $spread + (1 - $tplaced) * ($gridLeft + ($tcell mod $gridColumns) * $cellWidth)"/>
      <xsl:variable name="ty" select="sum($target/location/@y) * $spread + (1 - $tplaced) * ($gridTop + floor($tcell div $gridColumns) * $cellHeight)"/>
      <xsl:variable name="tcx" select="$tx + $tw div 2"/>
      <xsl:variable name="tcy" select="$ty + $boxHeight div 2"/>
      <xsl:variable name="dx" select="$cx - $tcx"/>
      <xsl:variable name="dy" select="$cy - $tcy"/>
      <xsl:variable name="adx" select="$dx * (1 - 2 * number($dx &lt; 0))"/>
      <xsl:variable name="ady" select="$dy * (1 - 2 * number($dy &lt; 0))"/>
      <!-- Where the line meets the target's box: the smaller of the two edge fractions. -->
      <xsl:variable name="fx" select="($tw div 2) div ($adx + number($adx = 0))"/>
      <xsl:variable name="fy" select="($boxHeight div 2) div ($ady + number($ady = 0))"/>
      <xsl:variable name="fxy" select="$fx * number($fx &lt; $fy) + $fy * number($fx &gt;= $fy)"/>
      <xsl:variable name="f" select="$fxy * number($adx != 0 and $ady != 0) + $fy * number($adx = 0 and $ady != 0)
                                     + $fx * number($ady = 0 and $adx != 0)"/>
      <xsl:variable name="ex" select="$tcx + $dx * $f"/>
      <xsl:variable name="ey" select="$tcy + $dy * $f"/>
      <g class="connection">
        <line x1="{$cx}" y1="{$cy}" x2="{$ex}" y2="{$ey}">
          <xsl:if test="contains($kind, 'Dependency') or $kind = 'Include' or $kind = 'Extend' or $kind = 'Included by'
                        or $kind = 'Extended by' or contains($kind, 'Realization') or contains($kind, 'Realisation')">
            <xsl:attribute name="stroke-dasharray">12,8</xsl:attribute>
          </xsl:if>
        </line>
        <xsl:variable name="triangle" select="$kind = 'Generalization' or $kind = 'Generalization of'
                      or contains($kind, 'Realization') or contains($kind, 'Realisation')"/>
        <xsl:variable name="diamond" select="$kind = 'composition' or $kind = 'aggregation'"/>
        <xsl:variable name="arrow" select="$kind = 'Transition target' or $kind = 'Dependency' or $kind = 'Include'
                      or $kind = 'Extend' or $kind = 'navigable' or $kind = 'Contains' or $kind = 'Message' or $kind = 'Next'"/>
        <xsl:variable name="shape" select="concat(substring('triangle', 1, 99 * number($triangle)),
                      substring($kind, 1, 99 * number($diamond and not($triangle))),
                      substring('arrow', 1, 99 * number($arrow and not($triangle or $diamond))))"/>
        <xsl:if test="$shape != ''">
          <xsl:variable name="length">
            <xsl:call-template name="sqrt">
              <xsl:with-param name="value" select="$dx * $dx + $dy * $dy"/>
              <!-- Within a few per cent of the root, so a few steps suffice. -->
              <xsl:with-param name="guess" select="($adx + $ady) * 0.75 + 1"/>
            </xsl:call-template>
          </xsl:variable>
          <xsl:call-template name="head">
            <xsl:with-param name="ex" select="$ex"/><xsl:with-param name="ey" select="$ey"/>
            <xsl:with-param name="ux" select="$dx div ($length + number($length = 0))"/>
            <xsl:with-param name="uy" select="$dy div ($length + number($length = 0))"/>
            <xsl:with-param name="shape" select="$shape"/>
          </xsl:call-template>
        </xsl:if>
      </g>
    </xsl:if>
  </xsl:template>

  <!-- A connection's text, beside the line two fifths of the way from its source towards the
       target (its box taken at the least width: near enough for a text, and much cheaper than
       the exact edge the line needs). A connection that only restates another one the other
       way round gets none. -->
  <xsl:template match="connection | connectionEnd" mode="label">
    <xsl:param name="cx"/>
    <xsl:param name="cy"/>
    <xsl:variable name="label" select="concat(self::connection/@relationship, self::connectionEnd/@multiplicity)"/>
    <xsl:variable name="type" select="self::connection/@type"/>
    <xsl:variable name="target" select="key('node', @href)[1]"/>
    <xsl:if test="$target and normalize-space($label) != '' and not($type = 'Transition source' or $type = 'Specialization'
                  or $type = 'Specialized by' or $type = 'Dependency from' or $type = 'Included by'
                  or $type = 'Extended by' or $type = 'Contained in')">
      <xsl:variable name="tplaced" select="number(boolean($target/location))"/>
      <xsl:variable name="tcell" select="sum($target/@cell) - 1"/>
      <xsl:variable name="tcx" select="sum($target/location/@x) * $spread + $minBoxWidth div 2
                    + (1 - $tplaced) * ($gridLeft + ($tcell mod $gridColumns) * $cellWidth)"/>
      <xsl:variable name="tcy" select="sum($target/location/@y) * $spread + $boxHeight div 2
                    + (1 - $tplaced) * ($gridTop + floor($tcell div $gridColumns) * $cellHeight)"/>
      <xsl:variable name="dx" select="$tcx - $cx"/>
      <xsl:variable name="dy" select="$tcy - $cy"/>
      <xsl:variable name="lx" select="$cx + $dx * 0.4"/>
      <xsl:variable name="ly" select="$cy + $dy * 0.4"/>
      <xsl:variable name="lw" select="string-length($label) * 9 + 8"/>
      <!-- Above a line that runs across, to the right of one that runs down. -->
      <xsl:choose>
        <xsl:when test="$dx * $dx &gt;= $dy * $dy">
          <rect class="label-ground" x="{$lx - $lw div 2}" y="{$ly - 30}" width="{$lw}" height="22" fill="{$ground}"/>
          <text class="relationship" x="{$lx}" y="{$ly - 13}" text-anchor="middle"><xsl:value-of select="$label"/></text>
        </xsl:when>
        <xsl:otherwise>
          <rect class="label-ground" x="{$lx + 8}" y="{$ly - 11}" width="{$lw}" height="22" fill="{$ground}"/>
          <text class="relationship" x="{$lx + 12}" y="{$ly + 6}"><xsl:value-of select="$label"/></text>
        </xsl:otherwise>
      </xsl:choose>
    </xsl:if>
  </xsl:template>

  <!-- A mark at (ex, ey), pointing along -(ux, uy): an open arrow, a hollow triangle, a hollow
       (aggregation) or filled (composition) diamond. -->
  <xsl:template name="head">
    <xsl:param name="ex"/>
    <xsl:param name="ey"/>
    <xsl:param name="ux"/>
    <xsl:param name="uy"/>
    <xsl:param name="shape"/>
    <xsl:variable name="len" select="22"/>
    <xsl:variable name="half" select="10"/>
    <!-- Base of the mark and the perpendicular. -->
    <xsl:variable name="bx" select="$ex + $ux * $len"/>
    <xsl:variable name="by" select="$ey + $uy * $len"/>
    <xsl:variable name="px" select="-$uy * $half"/>
    <xsl:variable name="py" select="$ux * $half"/>
    <xsl:choose>
      <xsl:when test="$shape = 'arrow'">
        <polyline class="arrow" points="{$bx + $px},{$by + $py} {$ex},{$ey} {$bx - $px},{$by - $py}"/>
      </xsl:when>
      <xsl:when test="$shape = 'triangle'">
        <polygon class="triangle" fill="{$ground}" points="{$bx + $px},{$by + $py} {$ex},{$ey} {$bx - $px},{$by - $py}"/>
      </xsl:when>
      <xsl:otherwise>
        <xsl:variable name="mx" select="$ex + $ux * $len * 0.5"/>
        <xsl:variable name="my" select="$ey + $uy * $len * 0.5"/>
        <polygon class="{$shape}" points="{$ex},{$ey} {$mx + $px * 0.8},{$my + $py * 0.8} {$bx},{$by} {$mx - $px * 0.8},{$my - $py * 0.8}">
          <xsl:attribute name="fill">
            <xsl:choose><xsl:when test="$shape = 'composition'"><xsl:value-of select="$lineInk"/></xsl:when><xsl:otherwise><xsl:value-of select="$ground"/></xsl:otherwise></xsl:choose>
          </xsl:attribute>
        </polygon>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- Square root by Newton's method from a close first guess. -->
  <xsl:template name="sqrt">
    <xsl:param name="value"/>
    <xsl:param name="guess" select="($value + 1) div 2"/>
    <xsl:param name="steps" select="5"/>
    <xsl:choose>
      <xsl:when test="$value &lt;= 0">0</xsl:when>
      <xsl:when test="$steps = 0"><xsl:value-of select="$guess"/></xsl:when>
      <xsl:otherwise>
        <xsl:call-template name="sqrt">
          <xsl:with-param name="value" select="$value"/>
          <xsl:with-param name="guess" select="($guess + $value div $guess) div 2"/>
          <xsl:with-param name="steps" select="$steps - 1"/>
        </xsl:call-template>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

</xsl:stylesheet>
